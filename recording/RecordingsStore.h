#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileRequests.h"
#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/Routines.h"
#include "recording/ItemRecord.h"

namespace recording {

// The saved recordings and their file "DataListRecorder.json" in the app's persistent data
// folder. The file is read once per run and rewritten whole after every change; it exists only
// while at least one recording is saved. A file that cannot be read, or holds records that
// cannot be taken, is kept beside it as NAME.unreadable before anything replaces it.
// Main thread only.
class RecordingsStore {
public:
    static constexpr const char* kFileName = "DataListRecorder.json";
    // A store file beyond this is refused unread: one saved take needs a few hundred bytes.
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

    RecordingsStore(std::filesystem::path persistentDataFolder, platform::FileRequests& files,
                    platform::FrameLoop& loop, platform::Log& log);
    RecordingsStore(const RecordingsStore&) = delete;
    RecordingsStore& operator=(const RecordingsStore&) = delete;
    // Saves once more, keeping changes made since the last save, unless the list was never
    // loaded (or is loading still), which would write a list that misses the stored records.
    ~RecordingsStore();

    // The first call starts loading the list from the file and runs `onDone` once it is in; a
    // file that holds no valid store object is kept aside and the list is empty. A later call
    // runs `onDone` at once, even while the first load is still in flight.
    void InitSaveRecord(std::function<void()> onDone = nullptr);

    // Writes the whole list to the file, or deletes the file when the list is empty. False,
    // with an error in the log, when the file could not be written or deleted; an unreadable
    // file that could not be kept aside is never replaced.
    bool SaveDataRecord();

    std::filesystem::path FilePath() const;

    // The saved recordings in file order; new ones go at the end. A record is known by its
    // position, and the panels that show or edit one hold the record object itself.
    std::vector<std::shared_ptr<ItemRecord>> itemRecords;

private:
    platform::Routine GetSaveRecord(std::function<void()> onDone);
    // Fills the list from the file's text; text that is not a valid store object is kept aside
    // and leaves the list empty.
    void TakeText(const std::string& text);
    // Keeps the file as it is beside it, so a later save cannot destroy what it held.
    void KeepUnreadableFile(const std::string& reason);

    std::filesystem::path folder_;
    platform::FileRequests& files_;
    platform::Log& log_;
    // Set when the first load begins, and never cleared.
    bool initRecordData_ = false;
    // An unreadable file stayed in place because it could not be moved aside.
    bool unreadableInPlace_ = false;
    platform::Routines routines_;
};

}  // namespace recording
