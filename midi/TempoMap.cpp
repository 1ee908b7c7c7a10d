/*
 * Converts between ticks and seconds over segments that each store their start in both units, so a
 * lookup is a binary search and one linear step. The constructor sums the start times once, in
 * tick order; both lookups rely on that order.
 */
#include "midi/TempoMap.h"

#include <algorithm>

namespace midi {

TempoMap::TempoMap(double secondsPerTick, std::vector<Change> changes) {
    // In front, so that the stable sort leaves it first at tick 0 and a change there overrides it.
    changes.insert(changes.begin(), Change{0, secondsPerTick});
    const auto earlier = [](const Change& a, const Change& b) { return a.tick < b.tick; };
    // Each track is in tick order and the tracks follow each other: a stable sort by tick
    // keeps ties in track order. Most files have all their tempo changes in one track.
    if (!std::is_sorted(changes.begin(), changes.end(), earlier))
        std::stable_sort(changes.begin(), changes.end(), earlier);
    segments_.reserve(changes.size());
    for (const Change& change : changes) {
        // The start time depends only on earlier segments, so replacing the tempo is enough.
        if (!segments_.empty() && segments_.back().tick == change.tick) {
            segments_.back().secondsPerTick = change.secondsPerTick;
            continue;
        }
        double seconds = 0.0;
        if (!segments_.empty()) {
            const Segment& before = segments_.back();
            // At 0.001 s a tick from tick 0, a change at tick 480 starts at 0.48 s.
            seconds = before.seconds + (change.tick - before.tick) * before.secondsPerTick;
        }
        segments_.push_back({change.tick, seconds, change.secondsPerTick});
    }
}

const TempoMap::Segment& TempoMap::SegmentOfTick(std::int64_t tick) const {
    auto segment = std::upper_bound(segments_.begin(), segments_.end(), tick,
                                    [](std::int64_t t, const Segment& s) { return t < s.tick; });
    // A negative tick has no segment before it and is extrapolated from the first.
    if (segment != segments_.begin())
        --segment;
    return *segment;
}

double TempoMap::SecondsAt(std::int64_t tick) const {
    if (segments_.empty())
        return 0.0;
    const Segment& segment = SegmentOfTick(tick);
    return segment.seconds + static_cast<double>(tick - segment.tick) * segment.secondsPerTick;
}

double TempoMap::TickAt(double seconds) const {
    // Written as a negation so that NaN gives 0 too.
    if (segments_.empty() || !(seconds > 0.0))
        return 0.0;
    auto segment =
        std::upper_bound(segments_.begin(), segments_.end(), seconds,
                         [](double s, const Segment& segment) { return s < segment.seconds; });
    if (segment != segments_.begin())
        --segment;
    // With 0.002 s a tick from tick 480 at 0.48 s, 0.5 s gives tick 490.
    return static_cast<double>(segment->tick) +
           (seconds - segment->seconds) / segment->secondsPerTick;
}

}  // namespace midi
