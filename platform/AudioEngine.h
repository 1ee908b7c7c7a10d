#pragma once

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
};

}  // namespace platform
