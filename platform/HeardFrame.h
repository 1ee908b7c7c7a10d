#pragma once

#include <cstdint>
#include <optional>

#include "platform/AudioEngine.h"
#include "platform/FramePresentation.h"

namespace platform {

// What of the output the singer hears while the frame being prepared is on screen.
class HeardFrame {
public:
    struct Heard {
        // The last mixer clock frame for which this frame is the nearest on screen: the one
        // reaching the speaker half a frame interval after the frame is shown.
        std::int64_t frame = 0;
        // The mixer's clock when asked: frames rendered so far.
        std::int64_t clock = 0;
    };

    // Nothing while the speaker's or the screen's timing is unknown.
    static std::optional<Heard> Of(AudioEngine& engine, const FramePresentation& presentation);
};

}  // namespace platform
