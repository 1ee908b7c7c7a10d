#pragma once

#include <cstdint>
#include <vector>

namespace midi {

// A song prepared for the synthesizer: every channel and SysEx event at its exact sample.
struct SynthScore {
    struct Event {
        std::int64_t sample = 0;  // frames from the start of the song
        std::uint8_t command = 0;
        std::uint8_t channel = 0;
        std::uint8_t data1 = 0;
        std::uint8_t data2 = 0;
        std::uint32_t sysex = 0;  // SysEx events: index into `sysex`
    };
    std::vector<Event> events;  // ascending sample
    std::vector<std::vector<std::uint8_t>> sysex;
};

}  // namespace midi
