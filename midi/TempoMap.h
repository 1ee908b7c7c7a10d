#pragma once

#include <cstdint>
#include <vector>

namespace midi {

// When each tick of a song plays, in seconds from its start, and which tick plays at a given
// second: segments of steady tempo, one after the other.
class TempoMap {
public:
    // A tempo that holds from `tick` on.
    struct Change {
        std::int64_t tick = 0;
        double secondsPerTick = 0.0;
    };

    // A map that puts every tick at 0 s.
    TempoMap() = default;
    // Tick 0 at 0 s with `secondsPerTick`, then the changes as the tracks hold them: in tick
    // order within each track, the tracks one after the other. Of changes at one tick the last
    // counts. Every tempo takes more than no time per tick.
    TempoMap(double secondsPerTick, std::vector<Change> changes);

    double SecondsAt(std::int64_t tick) const;
    // The tick that plays at `seconds`, with its fraction; 0 up to the start.
    double TickAt(double seconds) const;

private:
    struct Segment {
        std::int64_t tick;
        double seconds;  // when the segment's first tick plays
        double secondsPerTick;
    };

    const Segment& SegmentOfTick(std::int64_t tick) const;

    std::vector<Segment> segments_;  // ascending tick, and so ascending seconds
};

}  // namespace midi
