#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "midi/SongTuning.h"
#include "platform/Log.h"
#include "platform/storage/JsonDocumentFile.h"

namespace recording {

// What is known of each saved take beyond its record in the recordings store, kept beside that
// store in "TakeFacts.json", keyed by the take's WAV file name: the tuning it was sung with and
// its score. Each take's entry is an object of facts; members this version does not know are kept
// as they are. Main thread only.
class TakeFactsStore {
public:
    static constexpr const char* kFileName = "TakeFacts.json";

    struct Facts {
        // How the song was played while the take was sung.
        midi::SongTuning tuning;
        // How well it followed the melody, in percent, for the song and per line of the words
        // (none for a line without melody); none before it was scored.
        std::optional<double> score = std::nullopt;
        std::vector<std::optional<double>> lineScores = {};
        bool operator==(const Facts&) const = default;
    };

    TakeFactsStore(const std::filesystem::path& persistentDataFolder, platform::Log& log);

    // The take's facts; a take without an entry was sung to the song as written.
    Facts Of(const std::string& take);
    // Each rewrites the file; false, with an error in the log, when it could not be written.
    bool Set(const std::string& take, const Facts& facts);
    bool Remove(const std::string& take);

private:
    platform::JsonDocumentFile file_;
};

}  // namespace recording
