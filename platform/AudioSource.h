#pragma once

namespace platform {

// Something the mixer plays. Render runs on the audio thread only.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    // Writes `frames` frames of interleaved stereo float samples to `out`.
    virtual void Render(float* out, int frames) = 0;
};

}  // namespace platform
