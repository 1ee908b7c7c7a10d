#pragma once

namespace platform {

// Something the mixer plays. Render and Sounding run on the audio thread only.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    // Writes `frames` frames of interleaved stereo float samples to `out`.
    virtual void Render(float* out, int frames) = 0;
    // Whether the source has more to play after the block it just rendered. While no source
    // sounds, the output may rest until the mixer is woken.
    virtual bool Sounding() const { return true; }
};

}  // namespace platform
