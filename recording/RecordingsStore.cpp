/*
 * Holds the saved recordings in memory and writes them to one JSON file. InitSaveRecord has to
 * come before records are added, since its load clears the list and then fills it through
 * TakeText. A file that is too large or does not parse is moved aside; if that fails,
 * unreadableInPlace_ makes later saves refuse to touch it.
 */
#include "recording/RecordingsStore.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <utility>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/JsonObjectFile.h"
#include "recording/JsonHelper.h"

namespace recording {

namespace {

constexpr const char* kLoadRoutine = "GetSaveRecord";

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

RecordingsStore::RecordingsStore(std::filesystem::path persistentDataFolder,
                                 platform::FileRequests& files, platform::FrameLoop& loop,
                                 platform::Log& log)
    : folder_(std::move(persistentDataFolder)), files_(files), log_(log), routines_(loop) {}

RecordingsStore::~RecordingsStore() {
    if (initRecordData_ && !routines_.IsRunning(kLoadRoutine))
        SaveDataRecord();
}

void RecordingsStore::InitSaveRecord(std::function<void()> onDone) {
    if (!initRecordData_) {
        routines_.Start(kLoadRoutine, GetSaveRecord(std::move(onDone)));
    } else if (onDone) {
        onDone();
    }
}

bool RecordingsStore::SaveDataRecord() {
    // Tested ahead of the empty-list branch too, which would otherwise delete the unreadable file.
    if (unreadableInPlace_) {
        log_.Error("Recordings store " + FilePath().string() +
                   " is unreadable and could not be kept aside, so it is not replaced");
        return false;
    }
    std::error_code fault;
    if (itemRecords.empty()) {
        // Removing a file that is not there sets no error, so saving an empty list twice succeeds
        // both times.
        std::filesystem::remove(FilePath(), fault);
        if (fault)
            log_.Error("Cannot delete " + FilePath().string() + ": " + fault.message());
        return !fault;
    }
    // A failure here is not tested, as the write that follows then fails and reports it.
    std::filesystem::create_directories(folder_, fault);
    std::string error;
    if (!platform::WriteFileAtomically(FilePath(), JsonHelper::ToJson(itemRecords), error)) {
        log_.Error("Cannot write " + FilePath().string() + ": " + error);
        return false;
    }
    return true;
}

std::filesystem::path RecordingsStore::FilePath() const {
    return folder_ / kFileName;
}

platform::Routine RecordingsStore::GetSaveRecord(std::function<void()> onDone) {
    initRecordData_ = true;
    itemRecords.clear();
    std::error_code fault;
    const auto status = std::filesystem::status(FilePath(), fault);
    // On an error file_size returns the largest value, which would pass for too large, so fault is
    // tested after it and the file goes to the normal read. The limit is 16,777,216 bytes, and a
    // file of exactly that size is still read.
    if (std::filesystem::is_regular_file(status) &&
        std::filesystem::file_size(FilePath(), fault) > kMaxFileBytes && !fault) {
        KeepUnreadableFile("larger than " + std::to_string(kMaxFileBytes) + " bytes");
    } else if (std::filesystem::exists(status)) {
        const auto request = files_.Read(FilePath());
        co_await platform::WaitFor(*request);
        if (request->Succeeded())
            TakeText(request->Text());
        else
            log_.Warning("Cannot read the recordings store: " + request->Error());
    }
    if (onDone)
        onDone();
}

void RecordingsStore::TakeText(const std::string& text) {
    if (IsBlank(text))
        return;
    std::string error;
    std::vector<std::string> skipped;
    auto items = JsonHelper::FromJson(text, FilePath().string(), error, skipped);
    if (!items) {
        KeepUnreadableFile(error);
        return;
    }
    itemRecords = std::move(*items);
    if (!skipped.empty()) {
        for (const auto& reason : skipped)
            log_.Warning("Recordings store " + FilePath().string() + " leaves out " + reason);
        // The whole file goes aside before the shorter list replaces it: of ten records with two
        // skipped, the kept copy has ten and the new file eight.
        KeepUnreadableFile("records that cannot be taken: " + std::to_string(skipped.size()));
        SaveDataRecord();
    }
}

void RecordingsStore::KeepUnreadableFile(const std::string& reason) {
    std::string error;
    const auto kept = platform::JsonObjectFile::KeepAside(FilePath(), error);
    if (!kept) {
        // Nothing clears this again, so every save for the rest of the run is refused.
        unreadableInPlace_ = true;
        log_.Error("Recordings store " + FilePath().string() + " is unreadable (" + reason +
                   ") and cannot be moved aside: " + error);
        return;
    }
    log_.Warning("Recordings store " + FilePath().string() + " is unreadable (" + reason +
                 "); kept as " + kept->string());
}

}  // namespace recording
