#pragma once

#include <filesystem>
#include <string>

#include "midi/SongTuning.h"
#include "platform/Log.h"
#include "platform/storage/JsonDocumentFile.h"

namespace core {

// The tuning the singer chose for each song (key, tempo, guide), remembered across runs in
// "SongTunings.json" in the app's persistent data folder, keyed by the song's MIDI resource.
// Songs played as written have no entry. Main thread only.
class SongTuningStore {
public:
    static constexpr const char* kFileName = "SongTunings.json";

    SongTuningStore(const std::filesystem::path& persistentDataFolder, platform::Log& log);

    // As written for a song without an entry.
    midi::SongTuning Of(const std::string& song);
    // Keeps the song's tuning, or forgets it when it is as written, and rewrites the file. False,
    // with an error in the log, when the file could not be written (the tuning holds for this
    // run all the same).
    bool Set(const std::string& song, const midi::SongTuning& tuning);

private:
    platform::JsonDocumentFile file_;
};

}  // namespace core
