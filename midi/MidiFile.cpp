/*
 * Hands parsing to MidiFileReader and converts ticks to seconds by a binary search of the finished
 * tempo map.
 */
#include "midi/MidiFile.h"

#include <algorithm>

#include "midi/MidiFileReader.h"

namespace midi {

MidiFile MidiFile::Load(std::span<const std::uint8_t> bytes) {
    return MidiFileReader(bytes).Read();
}

double MidiFile::SecondsAt(std::int64_t tick) const {
    if (tempoMap_.empty()) {
        return 0.0;
    }
    auto segment =
        std::upper_bound(tempoMap_.begin(), tempoMap_.end(), tick,
                         [](std::int64_t t, const TempoSegment& s) { return t < s.tick; });
    // The segment found starts after the tick, so the one before applies, even exactly on a tempo
    // change.
    if (segment != tempoMap_.begin()) {
        --segment;
    }
    return segment->seconds + static_cast<double>(tick - segment->tick) * segment->secondsPerTick;
}

}  // namespace midi
