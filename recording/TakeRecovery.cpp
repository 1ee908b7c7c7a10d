/*
 * Matches the takes in the recordings folder against the store's list and rebuilds records for
 * those the list lacks. Reconcile collects the listed names, walks the folder once for unlisted
 * takes and for notes, appends a record from RecordOf for each such take, saves the store, and
 * only then removes notes. WriteNote and RemoveNote are the two ends of an ordinary save: the note
 * is written before the take is listed and dropped after.
 */
#include "recording/TakeRecovery.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <set>
#include <system_error>
#include <vector>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/JsonObjectFile.h"
#include "recording/RecordStopSettingManager.h"

namespace recording {

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// "Record_1.wav" passes; its note "Record_1.wav.json" does not, so a note is never taken for a
// take.
bool IsSavedTakeName(const std::string& name) {
    return name.rfind(TakeRecovery::kTakePrefix, 0) == 0 && EndsWith(name, ".wav");
}

// The take a note's file name is beside.
std::string TakeOfNote(const std::string& note) {
    // The name must end with the suffix, or the subtraction could wrap around; Reconcile checks
    // that first.
    return note.substr(0, note.size() - std::string(TakeRecovery::kNoteSuffix).size());
}

}  // namespace

TakeRecovery::TakeRecovery(RecordingsStore& store, const RecordFolder& folder, platform::Log& log)
    : store_(store), folder_(folder), log_(log) {}

std::filesystem::path TakeRecovery::NotePath(const std::string& fileName) const {
    return folder_.GetFolderSaveRecord() / (fileName + kNoteSuffix);
}

bool TakeRecovery::WriteNote(const ItemRecord& record) {
    std::string error;
    if (platform::WriteFileAtomically(NotePath(record.filePathRecorder), record.ToJson().dump(),
                                      error))
        return true;
    log_.Warning("The note beside the take could not be written: " + error);
    return false;
}

void TakeRecovery::RemoveNote(const ItemRecord& record) {
    std::error_code fault;
    // The fault is dropped on purpose: a note left behind is removed by a later Reconcile, once
    // its take is listed.
    std::filesystem::remove(NotePath(record.filePathRecorder), fault);
}

int TakeRecovery::Reconcile() {
    std::set<std::string> listed;
    for (const auto& record : store_.itemRecords) {
        if (record)
            listed.insert(record->filePathRecorder);
    }
    std::vector<std::filesystem::path> unlisted;
    std::vector<std::filesystem::path> notes;
    // With an error code, a folder that cannot be opened gives an empty walk instead of an
    // exception.
    std::error_code fault;
    for (const auto& entry :
         std::filesystem::directory_iterator(folder_.GetFolderSaveRecord(), fault)) {
        const std::string name = entry.path().filename().string();
        std::error_code statFault;
        // The link itself is looked at, not its target, so symbolic links are passed over, as are
        // entries whose status cannot be read.
        if (!std::filesystem::is_regular_file(entry.symlink_status(statFault)))
            continue;
        if (IsSavedTakeName(name) && !listed.contains(name))
            unlisted.push_back(entry.path());
        else if (EndsWith(name, kNoteSuffix) && IsSavedTakeName(TakeOfNote(name)))
            notes.push_back(entry.path());
    }
    // A directory walk has no promised order; sorting makes the order of the new records
    // repeatable.
    std::sort(unlisted.begin(), unlisted.end());
    for (const auto& take : unlisted) {
        auto record = std::make_shared<ItemRecord>(RecordOf(take));
        log_.Warning("The take " + take.string() + " was listed nowhere; it is listed again as \"" +
                     record->title + "\"");
        // Counted as listed from here on, so that its note goes too once the store is saved. This
        // has to come before the move below empties `record`.
        listed.insert(record->filePathRecorder);
        store_.itemRecords.push_back(std::move(record));
    }
    // Until the store holding them is on the disk, the notes are what names the takes.
    if (!unlisted.empty() && !store_.SaveDataRecord())
        return static_cast<int>(unlisted.size());
    // A note whose take is not listed stays, as it may belong to a save that was cut short.
    for (const auto& note : notes) {
        if (listed.contains(TakeOfNote(note.filename().string())))
            std::filesystem::remove(note, fault);
    }
    return static_cast<int>(unlisted.size());
}

ItemRecord TakeRecovery::RecordOf(const std::filesystem::path& take) const {
    const std::string name = take.filename().string();
    std::error_code fault;
    if (std::filesystem::exists(NotePath(name), fault)) {
        std::string error;
        const auto object = platform::JsonObjectFile::Read(NotePath(name), error);
        auto noted = object ? ItemRecord::FromJson(*object, error) : std::nullopt;
        if (noted) {
            // The name found on the disk wins over the one in the note, so the record points at
            // the take that is there.
            noted->filePathRecorder = name;
            return *noted;
        }
        log_.Warning("The note beside " + take.string() + " cannot be read: " + error);
    }
    // Reached without a note or with an unreadable one: both volumes are full and the time comes
    // from the take's file.
    ItemRecord record;
    record.title = kRecoveredTitle;
    record.filePathRecorder = name;
    record.volMidi = 1.0f;
    record.volRecord = 1.0f;
    record.dateTime = FileTime(take);
    return record;
}

std::string TakeRecovery::FileTime(const std::filesystem::path& take) {
    std::error_code fault;
    const auto written = std::filesystem::last_write_time(take, fault);
    if (fault)
        return {};
    // The file clock may count in finer units than the system clock, hence the cast before the
    // conversion.
    const std::time_t time = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(
            std::chrono::file_clock::to_sys(written)));
    std::tm local{};
    localtime_r(&time, &local);
    return RecordStopSettingManager::TakeDateTime(local);
}

}  // namespace recording
