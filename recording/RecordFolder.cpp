/*
 * Decides where recordings live and which file names may be used there. Creating the folder and
 * forming a take's path both go through GetFolderSaveRecord, which works out the folder anew on
 * each call.
 */
#include "recording/RecordFolder.h"

#include <utility>

#include "platform/storage/MakeFolder.h"
#include "recording/ExternalDir.h"

namespace recording {

RecordFolder::RecordFolder(std::filesystem::path data, platform::Log& log)
    : data_(std::move(data)), log_(log) {}

RecordFolder::RecordFolder(std::filesystem::path data, platform::Log& log, AndroidDevice device)
    : data_(std::move(data)), log_(log), device_(std::move(device)) {}

std::filesystem::path RecordFolder::GetFolderSaveRecord() const {
    // Without a device, as the first constructor leaves it, the folder sits under the data path;
    // with one, Android is asked first and the data path is the fallback.
    if (!device_)
        return data_ / kFolderName;
    const auto filesDir =
        ExternalDir::GetAndroidExternalFilesDir(device_->bridge, log_, device_->activityClass);
    if (filesDir)
        return std::filesystem::path(*filesDir) / kFolderName;
    log_.Warning("The recordings go to the app's data folder: " + data_.string());
    return data_ / kFolderName;
}

bool RecordFolder::Create(std::string& error) const {
    return platform::MakeFolder(GetFolderSaveRecord(), error);
}

std::optional<std::filesystem::path> RecordFolder::TakePath(const std::string& fileName) const {
    // Joining an absolute name or one with ".." could lead out of the folder, so such names get no
    // path. Whether the file exists is not checked.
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

}  // namespace recording
