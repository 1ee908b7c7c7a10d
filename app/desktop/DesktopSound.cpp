#include "app/desktop/DesktopSound.h"

namespace {
// What the sample rate is taken to be before the output is open; nothing is played then.
constexpr int kRateBeforeOpen = 48000;
}  // namespace

bool DesktopSound::Open() {
    output_ = std::make_unique<platform::QtAudioEngine>(log_);
    synth_ = std::make_unique<midi::FluidSynthesizer>(
        *output_, log_, midi::FluidSynthesizer::Settings{.soundFont = soundFont_});
    synth_->SetVolume(volume_);
    return synth_->WaitUntilLoaded();
}

int DesktopSound::SampleRate() const {
    return synth_ ? synth_->SampleRate() : kRateBeforeOpen;
}

void DesktopSound::Start(std::shared_ptr<const midi::SynthScore> score) {
    if (synth_)
        synth_->Start(std::move(score));
}

void DesktopSound::Stop() {
    if (synth_)
        synth_->Stop();
}

void DesktopSound::SetPaused(bool paused) {
    if (synth_)
        synth_->SetPaused(paused);
}

void DesktopSound::SetVolume(float volume) {
    volume_ = volume;
    if (synth_)
        synth_->SetVolume(volume);
}
