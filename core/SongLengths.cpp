/*
 * Answers from a map of known lengths, and loads and parses a song only when its name is not in
 * there yet.
 */
#include "core/SongLengths.h"

#include "core/SongResource.h"
#include "midi/MidiFile.h"

namespace core {

std::optional<double> SongLengths::Of(const std::string& fileMidi) {
    if (const auto known = known_.find(fileMidi); known != known_.end())
        return known->second;
    std::optional<double> seconds;
    if (const auto bytes = SongResource::Bytes(resources_, fileMidi)) {
        try {
            const midi::MidiFile file = midi::MidiFile::Load(*bytes);
            seconds = file.SecondsAt(file.LastTick());
        } catch (const midi::MidiLoadError&) {
        }
    }
    // Failures are kept too, so an unreadable song is not tried again.
    known_.emplace(fileMidi, seconds);
    return seconds;
}

}  // namespace core
