#pragma once

#include <cstdint>
#include <limits>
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
    // The sample of the song's last event of any kind (lyrics and the track ends included): the
    // score's playing position advances until then, after which the synthesizer may rest.
    std::int64_t endSample = std::numeric_limits<std::int64_t>::max();
};

}  // namespace midi
