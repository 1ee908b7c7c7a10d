#pragma once

#include <functional>
#include <vector>

#include "platform/AudioEngine.h"
#include "platform/FrameLoop.h"

namespace platform {

// Renders the mix offline as the frame loop advances: each frame renders exactly the frames that
// the frame's duration covers, before the frame's other updates run.
class OfflineAudioEngine : public AudioEngine {
public:
    // Receives each rendered block of interleaved stereo samples.
    using Sink = std::function<void(const float* samples, int frames)>;

    OfflineAudioEngine(FrameLoop& loop, int sampleRate, Sink sink = nullptr);
    OfflineAudioEngine(const OfflineAudioEngine&) = delete;
    OfflineAudioEngine& operator=(const OfflineAudioEngine&) = delete;
    ~OfflineAudioEngine() override;

    int SampleRate() const override { return sampleRate_; }
    Mixer& GetMixer() override { return mixer_; }
    // On the frame loop's time: the frames a frame renders are the ones its duration covers.
    std::optional<double> SpeakerTime(std::int64_t frame) const override {
        return start_ + static_cast<double>(frame) / sampleRate_;
    }

    // Renders `frames` frames now, outside the frame loop.
    void Render(int frames);
    std::int64_t RenderedFrames() const { return rendered_; }

private:
    void RenderFor(double seconds);

    FrameLoop& loop_;
    int sampleRate_;
    Sink sink_;
    Mixer mixer_;
    UpdateHandle update_ = 0;
    double start_ = 0.0;  // the loop's time when the engine began
    double elapsed_ = 0.0;
    std::int64_t rendered_ = 0;
    std::vector<float> block_;
};

}  // namespace platform
