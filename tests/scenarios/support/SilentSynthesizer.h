#pragma once

#include <algorithm>
#include <memory>

#include "midi/Synthesizer.h"
#include "platform/AudioEngine.h"
#include "platform/AudioSource.h"

// A synthesizer that plays its score in silence, keeping time with the audio it is asked for,
// so a song ends when its last event's sample has been rendered.
class SilentSynthesizer : public midi::Synthesizer, public platform::AudioSource {
public:
    explicit SilentSynthesizer(platform::AudioEngine& engine)
        : engine_(engine), sampleRate_(engine.SampleRate()) {
        engine_.GetMixer().Add(*this);
    }
    ~SilentSynthesizer() override { engine_.GetMixer().Remove(*this); }

    bool IsReady() const override { return true; }
    int SampleRate() const override { return sampleRate_; }
    void Start(std::shared_ptr<const midi::SynthScore> score) override {
        StartAt(std::move(score), engine_.GetMixer().Clock());
    }
    // The headless output renders on this thread, so the score is taken at once.
    void StartAt(std::shared_ptr<const midi::SynthScore> score, std::int64_t frame) override {
        playing_ = score != nullptr;
        paused_ = false;
        position_ = engine_.GetMixer().Clock() - frame;
        startFrame_ = playing_ ? frame : -1;
    }
    void Stop() override {
        playing_ = false;
        startFrame_ = -1;
    }
    void SetPaused(bool paused) override { paused_ = paused; }
    std::int64_t Position() const override { return std::max<std::int64_t>(position_, 0); }
    std::int64_t StartFrame() const override { return startFrame_; }
    void SetVolume(float volume) override { volume_ = volume; }
    void SetGuide(std::optional<int>, midi::GuideMode) override {}

    void Render(float* out, int frames) override {
        std::fill(out, out + 2 * frames, 0.0f);
        if (playing_ && !paused_)
            position_ += frames;
    }

    float Volume() const { return volume_; }

private:
    platform::AudioEngine& engine_;
    int sampleRate_;
    bool playing_ = false;
    bool paused_ = false;
    std::int64_t position_ = 0;  // below 0 while the start is ahead
    std::int64_t startFrame_ = -1;
    float volume_ = 1.0f;
};
