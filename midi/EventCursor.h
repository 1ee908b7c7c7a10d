#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "midi/MidiEvent.h"

namespace midi {

class MidiFile;

// Walks the events of a MidiFile in play order: ascending tick, ties in track order. The tracks
// are merged on the way, a step at a time, so a walk copies nothing of the song; the events it
// shows point into the file, which must outlive the walk.
class EventCursor {
public:
    using value_type = MidiEvent;
    using difference_type = std::ptrdiff_t;

    EventCursor() = default;
    explicit EventCursor(const MidiFile& file);

    const MidiEvent& operator*() const { return event_; }
    const MidiEvent* operator->() const { return &event_; }
    EventCursor& operator++();
    void operator++(int) { ++*this; }
    // True once every event has been passed.
    bool operator==(std::default_sentinel_t) const { return heads_.empty(); }

private:
    // Where the walk stands in one track: its next event, at its absolute tick.
    struct Head {
        std::uint32_t next;
        std::uint32_t end;
        std::uint32_t payload;  // the next event's first entry in the file's payloads
        std::int32_t track;
        std::int64_t tick;
    };

    bool Arrive(Head& head) const;
    void SiftDown(Head head);
    void FindRunner();
    void Show();

    const MidiFile* file_ = nullptr;
    std::vector<Head> heads_;  // a min-heap on (tick, track); the top holds the current event
    Head runnerUp_{};          // the earliest head after the top
    MidiEvent event_;
};

}  // namespace midi
