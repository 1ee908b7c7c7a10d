#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "midi/MidiEvent.h"

namespace midi {

// Raised for bytes that cannot be read as a MIDI file at all.
class MidiLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A standard MIDI file (format 0, 1 or 2, optionally in a RIFF RMID wrapper) read leniently:
// damaged track chunks give what can be read of them. Events of all tracks are merged in
// ascending tick, ties in track order. End-of-track events are kept. SysEx events hold the
// bytes after their length, as stored (a complete F0 message ends with its F7).
class MidiFile {
public:
    // Reads the file image; throws MidiLoadError when it holds no MIDI file.
    static MidiFile Load(std::span<const std::uint8_t> bytes);

    // The format as the header states it; files claiming other values than 0 to 2 are still
    // read, their tracks merged like format 1.
    int Format() const { return format_; }
    // Ticks per quarter note, or for SMPTE time the ticks per second.
    int TicksPerQuarter() const { return ticksPerQuarter_; }
    // True when the division counts SMPTE frames; tempo events then do not change the time.
    bool SmpteTime() const { return smpteTime_; }
    // Track chunks actually read, whatever the header claims.
    int TrackCount() const { return trackCount_; }
    const std::vector<MidiEvent>& Events() const { return events_; }
    std::int64_t LastTick() const { return events_.empty() ? 0 : events_.back().tick; }

    // Seconds from the start of the file to the tick, following the tempo map.
    double SecondsAt(std::int64_t tick) const;

private:
    struct TempoSegment {
        std::int64_t tick;
        double seconds;  // time at the segment's first tick
        double secondsPerTick;
    };

    int format_ = 0;
    int ticksPerQuarter_ = 0;
    bool smpteTime_ = false;
    int trackCount_ = 0;
    std::vector<MidiEvent> events_;
    std::vector<TempoSegment> tempoMap_;

    friend class MidiFileReader;
};

}  // namespace midi
