#pragma once

#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "recording/ItemRecord.h"
#include "recording/RecordFolder.h"
#include "recording/RecordingsStore.h"

namespace recording {

// Keeps the saved takes and the recordings store telling the same story when a save or a
// deletion was cut short between its file step and the store's rewrite. Before a take gets its
// saved name, a note beside it ("Record_….wav.json", the record's object) says which recording
// it is; once the store lists it, the note goes. At start, every saved take that no record
// names becomes a record again, from its note, or as "Recovered take" at the file's time when
// it has none. Nothing is deleted but notes of takes the store lists. Main thread only.
class TakeRecovery {
public:
    static constexpr const char* kRecoveredTitle = "Recovered take";
    static constexpr const char* kTakePrefix = "Record_";
    static constexpr const char* kNoteSuffix = ".json";

    TakeRecovery(RecordingsStore& store, const RecordFolder& folder, platform::Log& log);

    // The note beside the take `fileName` in the recordings folder.
    std::filesystem::path NotePath(const std::string& fileName) const;
    // Writes the note for `record`'s take. False, with the reason in the log, when it could not
    // be written; the take then comes back without its song's names.
    bool WriteNote(const ItemRecord& record);
    // The store lists `record` on the disk now: its note is of no more use.
    void RemoveNote(const ItemRecord& record);

    // Appends a record for every saved take the store does not name, in file-name order, and
    // saves the store when any came back; then lets go of the notes of the takes it lists.
    // The number of takes that came back. Call once the store's list is loaded.
    int Reconcile();

private:
    ItemRecord RecordOf(const std::filesystem::path& take) const;
    static std::string FileTime(const std::filesystem::path& take);

    RecordingsStore& store_;
    const RecordFolder& folder_;
    platform::Log& log_;
};

}  // namespace recording
