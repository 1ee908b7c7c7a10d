#pragma once

#include <QObject>
#include <QThread>
#include <functional>
#include <memory>
#include <string>

#include "midi/FluidSynthesizer.h"
#include "midi/Synthesizer.h"
#include "platform/Log.h"
#include "platform/qt/QtAudioEngine.h"

// The app's sound on the desktop: the FluidSynth synthesizer on the Qt audio output. Both are
// opened on a thread of their own once the window is on screen, so that opening the audio device
// and reading the SoundFont hold up neither the first frame nor the window; until then the
// synthesizer is not ready and keeps only its volume.
class DesktopSound : public midi::Synthesizer {
public:
    // Called on the owner's thread once the sound is open; `loaded` tells whether the SoundFont
    // loaded.
    using Opened = std::function<void(bool loaded)>;

    DesktopSound(std::string soundFont, platform::Log& log);
    ~DesktopSound() override;
    DesktopSound(const DesktopSound&) = delete;
    DesktopSound& operator=(const DesktopSound&) = delete;

    // Starts opening the audio output and the synthesizer and returns at once; only the first
    // call opens anything.
    void Open(Opened opened);
    bool IsOpen() const { return synth_ != nullptr; }
    // Once open: whether the SoundFont loaded, and the file it was read from.
    bool SoundFontLoaded() const { return loaded_; }
    const std::string& SoundFont() const { return soundFont_; }
    // The audio output, once open.
    const platform::QtAudioEngine* Output() const { return output_.get(); }
    platform::QtAudioEngine* Output() { return output_.get(); }

    bool IsReady() const override { return synth_ && synth_->IsReady(); }
    int SampleRate() const override;
    void Start(std::shared_ptr<const midi::SynthScore> score) override;
    void StartAt(std::shared_ptr<const midi::SynthScore> score, std::int64_t frame) override;
    void Stop() override;
    void SetPaused(bool paused) override;
    std::int64_t Position() const override { return synth_ ? synth_->Position() : 0; }
    std::int64_t StartFrame() const override { return synth_ ? synth_->StartFrame() : -1; }
    void SetVolume(float volume) override;
    void SetGuide(std::optional<int> melodyChannel, midi::GuideMode mode) override;
    // Holds the sound still whatever the player asks, as a phone's app pauses while another
    // activity covers it.
    void SetHeld(bool held);

private:
    void ApplyPause();

    // Runs on the sound thread; hands what it opened to the owner's thread.
    void OpenHere(const Opened& opened);
    void TakeOpened(const Opened& opened);

    std::string soundFont_;
    platform::Log& log_;
    float volume_ = 1.0f;
    std::optional<int> melodyChannel_;
    midi::GuideMode guide_ = midi::GuideMode::AsWritten;
    bool paused_ = false;
    bool held_ = false;
    bool opening_ = false;
    // The output and the synthesizer are made and destroyed on this thread, which runs an event
    // loop for the output's own messages.
    QThread thread_;
    std::unique_ptr<QObject> threadContext_;
    QObject ownerContext_;
    // Made on the sound thread, taken by the owner's thread from the call it queues.
    std::unique_ptr<platform::QtAudioEngine> openedOutput_;
    std::unique_ptr<midi::FluidSynthesizer> openedSynth_;
    bool loaded_ = false;
    std::unique_ptr<platform::QtAudioEngine> output_;
    std::unique_ptr<midi::FluidSynthesizer> synth_;
};
