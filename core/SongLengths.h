#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "platform/ResourceStore.h"

namespace core {

// How long each song lasts at its own tempo, from the MIDI loader: a song's bytes are read and
// parsed once, the first time its length is asked (a row of the list coming into view, the
// player showing the song), and the length is kept.
class SongLengths {
public:
    explicit SongLengths(const platform::ResourceStore& resources) : resources_(resources) {}

    // Seconds from the song's start to its last event; none when its bytes cannot be read as a
    // MIDI file.
    std::optional<double> Of(const std::string& fileMidi);

private:
    const platform::ResourceStore& resources_;
    std::unordered_map<std::string, std::optional<double>> known_;
};

}  // namespace core
