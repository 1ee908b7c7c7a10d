#include "recording/RecordFolder.h"

#include <utility>

#include "recording/ExternalDir.h"

RecordFolder::RecordFolder(const platform::DataFolder& data, platform::Log& log)
    : data_(data), log_(log) {}

RecordFolder::RecordFolder(const platform::DataFolder& data, platform::Log& log,
                           AndroidDevice device)
    : data_(data), log_(log), device_(std::move(device)) {}

std::filesystem::path RecordFolder::GetFolderSaveRecord() const {
    if (!device_)
        return data_.Path() / kFolderName;
    const auto filesDir =
        ExternalDir::GetAndroidExternalFilesDir(device_->bridge, log_, device_->activityClass);
    if (filesDir)
        return std::filesystem::path(*filesDir) / kFolderName;
    log_.Warning("The recordings go to the app's data folder: " + data_.Path().string());
    return data_.Path() / kFolderName;
}

std::optional<std::filesystem::path> RecordFolder::TakePath(const std::string& fileName) const {
    if (!IsBareFileName(fileName))
        return std::nullopt;
    return GetFolderSaveRecord() / fileName;
}

bool RecordFolder::IsBareFileName(const std::string& fileName) {
    // Both separators count, so that a record made on another system cannot name a folder.
    return !fileName.empty() && fileName != "." && fileName != ".." &&
           fileName.find_first_of("/\\") == std::string::npos &&
           fileName.find('\0') == std::string::npos;
}
