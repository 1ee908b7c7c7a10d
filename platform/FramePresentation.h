#pragma once

#include <optional>

namespace platform {

// When the frame being prepared reaches the screen, on the clock AudioEngine::SpeakerTime uses,
// so that what it shows can be timed against what is heard then.
class FramePresentation {
public:
    struct Frame {
        double shownAt = 0.0;   // seconds, predicted
        double interval = 0.0;  // seconds until the frame after it
    };

    virtual ~FramePresentation() = default;
    // Nothing while the display has not told enough to predict it.
    virtual std::optional<Frame> FrameBeingPrepared() const = 0;
};

}  // namespace platform
