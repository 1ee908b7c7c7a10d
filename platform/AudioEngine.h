#pragma once

#include "platform/Mixer.h"

namespace platform {

// The one audio output stream of the app and the mixer that feeds it.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;
    // Frames per second of the output stream.
    virtual int SampleRate() const = 0;
    virtual Mixer& GetMixer() = 0;
};

}  // namespace platform
