#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes a format 1 standard MIDI file from tracks of timed messages.
class SmfWriter {
public:
    struct Event {
        int tick = 0;
        int order =
            0;  // among events of one tick: lower first (settings, then releases, then notes)
        std::vector<std::uint8_t>
            bytes;  // a channel message, or FF type length data for a meta event
    };
    struct Track {
        std::vector<Event> events;
    };

    // Every track ends at `endTick` with its end-of-track event.
    static std::vector<std::uint8_t> Write(std::vector<Track> tracks, int ticksPerQuarter,
                                           int endTick);

    static Event Meta(int tick, std::uint8_t type, const std::string& data);

private:
    static void PutTrack(std::vector<std::uint8_t>& out, Track& track, int endTick);
};
