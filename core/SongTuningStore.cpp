/*
 * Looks tunings up in one JSON document by song name and writes the document back after a change.
 */
#include "core/SongTuningStore.h"

#include "core/SongTuningJson.h"

namespace core {

SongTuningStore::SongTuningStore(const std::filesystem::path& persistentDataFolder,
                                 platform::Log& log)
    : file_(persistentDataFolder / kFileName, "song tunings", log) {}

midi::SongTuning SongTuningStore::Of(const std::string& song) {
    const auto& document = file_.Document();
    const auto entry = document.find(song);
    return entry == document.end() ? midi::SongTuning{} : TuningFromJson(*entry);
}

bool SongTuningStore::Set(const std::string& song, const midi::SongTuning& tuning) {
    // An unchanged tuning costs no write.
    if (Of(song) == tuning)
        return true;
    auto& document = file_.Document();
    // Erasing is enough, since Of gives a default tuning for a song that has no entry.
    if (tuning.AsWritten())
        document.erase(song);
    else
        document[song] = TuningToJson(tuning);
    return file_.Write();
}

}  // namespace core
