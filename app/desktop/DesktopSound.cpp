/*
 * Opens the audio output and the synthesizer on a thread of their own and forwards playing and
 * settings to them. Open starts the thread, OpenHere builds and loads there, and TakeOpened,
 * posted to the owner's context, takes the finished pair over. Until then the setters only note
 * their values, which TakeOpened applies.
 */
#include "app/desktop/DesktopSound.h"

#include <QMetaObject>

#include "platform/qt/SoundModule.h"

namespace {
// What the sample rate is taken to be before the output is open; nothing is played then.
constexpr int kRateBeforeOpen = 48000;
}  // namespace

DesktopSound::DesktopSound(std::string soundFont, platform::Log& log)
    : soundFont_(std::move(soundFont)), log_(log), threadContext_(std::make_unique<QObject>()) {
    thread_.setObjectName(QStringLiteral("sound"));
    // Calls posted to this object run on the sound thread once it has started.
    threadContext_->moveToThread(&thread_);
}

DesktopSound::~DesktopSound() {
    // A thread that never ran has opened nothing.
    if (!thread_.isRunning())
        return;
    // Waits for an open still under way, then closes on the thread that opened.
    QMetaObject::invokeMethod(
        threadContext_.get(),
        [this] {
            // The synthesizer goes before the output it plays on. The opened pair is cleared too,
            // for the case that TakeOpened has not run yet.
            synth_.reset();
            output_.reset();
            openedSynth_.reset();
            openedOutput_.reset();
        },
        Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

void DesktopSound::Open(Opened opened) {
    // The flag stays set, so a later call does nothing and its callback is not run.
    if (opening_)
        return;
    opening_ = true;
    thread_.start();
    QMetaObject::invokeMethod(threadContext_.get(),
                              [this, opened = std::move(opened)] { OpenHere(opened); });
}

void DesktopSound::OpenHere(const Opened& opened) {
    openedOutput_ =
        std::make_unique<platform::QtAudioEngine>(log_, platform::SoundModule::OpenOutput);
    // The synthesizer takes a reference to the output, which must therefore exist first.
    openedSynth_ = std::make_unique<midi::FluidSynthesizer>(
        *openedOutput_, log_, midi::FluidSynthesizer::Settings{.soundFont = soundFont_});
    // The wait for the sound font happens on this thread, and the result is stored before the
    // owner is told.
    loaded_ = openedSynth_->WaitUntilLoaded();
    QMetaObject::invokeMethod(&ownerContext_, [this, opened] { TakeOpened(opened); });
}

void DesktopSound::TakeOpened(const Opened& opened) {
    output_ = std::move(openedOutput_);
    synth_ = std::move(openedSynth_);
    // Brings the new synthesizer up to the settings made while it was opening.
    synth_->SetVolume(volume_);
    synth_->SetGuide(melodyChannel_, guide_);
    synth_->SetKey(key_);
    synth_->SetTempoPercent(tempoPercent_);
    ApplyPause();
    if (opened)
        opened(loaded_);
}

int DesktopSound::SampleRate() const {
    return synth_ ? synth_->SampleRate() : kRateBeforeOpen;
}

void DesktopSound::Start(std::shared_ptr<const midi::SynthScore> score) {
    // A new song clears the singer's pause but not a hold. Without a synthesizer the score is not
    // kept for later.
    paused_ = false;
    if (synth_) {
        synth_->Start(std::move(score));
        ApplyPause();
    }
}

void DesktopSound::StartAt(std::shared_ptr<const midi::SynthScore> score, std::int64_t frame) {
    paused_ = false;
    if (synth_) {
        synth_->StartAt(std::move(score), frame);
        ApplyPause();
    }
}

void DesktopSound::Stop() {
    if (synth_)
        synth_->Stop();
}

void DesktopSound::SetPaused(bool paused) {
    paused_ = paused;
    ApplyPause();
}

void DesktopSound::SetHeld(bool held) {
    held_ = held;
    ApplyPause();
}

void DesktopSound::ApplyPause() {
    // Pause and hold are kept apart, so ending one does not end the other: after SetPaused(true)
    // and SetHeld(true), SetHeld(false) still leaves the music paused.
    if (synth_)
        synth_->SetPaused(paused_ || held_);
}

void DesktopSound::SetGuide(std::optional<int> melodyChannel, midi::GuideMode mode) {
    melodyChannel_ = melodyChannel;
    guide_ = mode;
    if (synth_)
        synth_->SetGuide(melodyChannel, mode);
}

void DesktopSound::SetVolume(float volume) {
    volume_ = volume;
    if (synth_)
        synth_->SetVolume(volume);
}

void DesktopSound::SetKey(int semitones) {
    key_ = semitones;
    if (synth_)
        synth_->SetKey(semitones);
}

void DesktopSound::SetTempoPercent(int percent) {
    tempoPercent_ = percent;
    if (synth_)
        synth_->SetTempoPercent(percent);
}
