#pragma once

#include <memory>
#include <string>

#include "midi/FluidSynthesizer.h"
#include "midi/Synthesizer.h"
#include "platform/Log.h"
#include "platform/qt/QtAudioEngine.h"

// The app's sound on the desktop: the FluidSynth synthesizer on the Qt audio output. Both are
// opened once the window is on screen, so that opening the audio device and reading the
// SoundFont do not hold up the first frame; until then the synthesizer is not ready and keeps
// only its volume.
class DesktopSound : public midi::Synthesizer {
public:
    DesktopSound(std::string soundFont, platform::Log& log)
        : soundFont_(std::move(soundFont)), log_(log) {}

    // Opens the audio output and the synthesizer, and waits for the SoundFont; false when it
    // did not load.
    bool Open();
    // The audio output, once open.
    const platform::QtAudioEngine* Output() const { return output_.get(); }

    bool IsReady() const override { return synth_ && synth_->IsReady(); }
    int SampleRate() const override;
    void Start(std::shared_ptr<const midi::SynthScore> score) override;
    void Stop() override;
    void SetPaused(bool paused) override;
    std::int64_t Position() const override { return synth_ ? synth_->Position() : 0; }
    void SetVolume(float volume) override;

private:
    std::string soundFont_;
    platform::Log& log_;
    float volume_ = 1.0f;
    std::unique_ptr<platform::QtAudioEngine> output_;
    std::unique_ptr<midi::FluidSynthesizer> synth_;
};
