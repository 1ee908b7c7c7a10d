#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <span>
#include <stdexcept>
#include <vector>

#include "midi/EventCursor.h"
#include "midi/MidiEvent.h"
#include "midi/TempoMap.h"

namespace midi {

// Raised for bytes that cannot be read as a MIDI file at all.
class MidiLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A standard MIDI file (format 0, 1 or 2, optionally in a RIFF RMID wrapper) read leniently:
// damaged track chunks give what can be read of them. Events of all tracks are walked merged
// in ascending tick, ties in track order. End-of-track events are kept. SysEx events hold the
// bytes after their length, as stored (a complete F0 message ends with its F7).
//
// Each track keeps its events in a compact form of their own, the bytes of meta and SysEx
// events and the texts in one buffer; the events are made whole as a walk reaches them.
class MidiFile {
public:
    using EventRange = std::ranges::subrange<EventCursor, std::default_sentinel_t>;

    // The largest file read, far above any song (big karaoke files have a few hundred KB). A
    // file of the shortest events takes some 8 times its size in memory while it is read; this
    // keeps that in bounds.
    static constexpr std::size_t kMaxBytes = 16u << 20;

    // Reads the file image; throws MidiLoadError when it holds no MIDI file or is larger than
    // kMaxBytes.
    static MidiFile Load(std::span<const std::uint8_t> bytes);

    // The format as the header states it; files claiming other values than 0 to 2 are still
    // read, their tracks merged like format 1.
    int Format() const { return format_; }
    // Ticks per quarter note, or for SMPTE time the ticks per second.
    int TicksPerQuarter() const { return ticksPerQuarter_; }
    // True when the division counts SMPTE frames; tempo events then do not change the time.
    bool SmpteTime() const { return smpteTime_; }
    // Track chunks actually read, whatever the header claims.
    int TrackCount() const { return static_cast<int>(trackEnds_.size()); }
    std::size_t EventCount() const { return events_.size() - carries_; }
    // The events of all tracks in play order. They point into the file, so a file about to go
    // gives none.
    EventRange Events() const& { return {EventCursor(*this), std::default_sentinel}; }
    EventRange Events() const&& = delete;
    std::int64_t LastTick() const { return lastTick_; }

    // Seconds from the start of the file to the tick, following the tempo map.
    double SecondsAt(std::int64_t tick) const { return tempoMap_.SecondsAt(tick); }
    const TempoMap& Tempo() const { return tempoMap_; }

private:
    // An event as its track holds it. Status 0 marks a carry, no event: a gap between two
    // events too long for one delta (only skipped system messages make one).
    struct TrackEvent {
        std::uint32_t delta;  // ticks after the track's entry before
        std::uint8_t status;  // channel events with their channel; F0, F7 or FF
        std::uint8_t data1;   // meta events: the meta type
        std::uint8_t data2;
        // Entries of `payloads_` the event owns, in order: none for channel events; its bytes
        // for meta and SysEx events; then for a text not in UTF-8, its text in UTF-8.
        std::uint8_t payloads;
    };
    // Bytes in `data_`.
    struct Payload {
        std::uint32_t at;
        std::uint32_t length;
    };
    // Where a track's events and payloads end; the next track's start there.
    struct TrackEnd {
        std::uint32_t events;
        std::uint32_t payloads;
    };

    int format_ = 0;
    int ticksPerQuarter_ = 0;
    bool smpteTime_ = false;
    std::vector<TrackEvent> events_;  // the tracks' events, track after track
    std::vector<Payload> payloads_;   // the same way
    std::vector<std::uint8_t> data_;
    std::vector<TrackEnd> trackEnds_;
    std::size_t carries_ = 0;
    std::int64_t lastTick_ = 0;
    TempoMap tempoMap_;

    friend class MidiFileReader;
    friend class EventCursor;
};

}  // namespace midi
