/*
 * Turns the time from the mixer clock's arrival at the speaker to the picture's middle into a
 * frame count.
 */
#include "platform/HeardFrame.h"

#include <cmath>

namespace platform {

std::optional<HeardFrame::Heard> HeardFrame::Of(AudioEngine& engine,
                                                const FramePresentation& presentation) {
    const auto shown = presentation.FrameBeingPrepared();
    if (!shown)
        return std::nullopt;
    const std::int64_t clock = engine.GetMixer().Clock();
    const auto clockAtSpeaker = engine.SpeakerTime(clock);
    if (!clockAtSpeaker || !std::isfinite(*clockAtSpeaker))
        return std::nullopt;
    // Shown at 10.00 for 0.02, with the clock heard at 9.96, until is 0.05: 2400 frames at 48 kHz.
    const double until = shown->shownAt + shown->interval / 2.0 - *clockAtSpeaker;
    return Heard{.frame = clock + std::llround(until * engine.SampleRate()), .clock = clock};
}

}  // namespace platform
