#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/Mixer.h"

namespace platform {

// The one audio output stream of the app and the mixer that feeds it.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;
    // Frames per second of the output stream.
    virtual int SampleRate() const = 0;
    virtual Mixer& GetMixer() = 0;
    // When frame `frame` of the mixer's clock reaches (or reached) the speaker, in seconds on
    // the clock that Microphone::CaptureTime uses; nothing while the output cannot tell.
    virtual std::optional<double> SpeakerTime(std::int64_t frame) const = 0;

    // Frames ahead of the mixer's clock at which a sound started now is placed so that it
    // surely starts whole. The audio thread may be rendering a block of up to kBlockFrames
    // while the start is placed; the 50 ms more cover the frame loop's waits, which end a few
    // frames late, so a second sound placed when its wait ends still lies ahead of the block
    // being rendered then. One placed late all the same starts part-way, still in time.
    std::int64_t StartLeadFrames() const {
        return Mixer::kBlockFrames + std::llround(0.05 * SampleRate());
    }
};

}  // namespace platform
