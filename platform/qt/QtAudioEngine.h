#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/AudioEngine.h"
#include "platform/AudioOutput.h"
#include "platform/Log.h"
#include "platform/MixRenderer.h"
#include "platform/Mixer.h"

class QObject;

namespace platform {

class SilentClock;

// The app's one audio output: a PulseAudio stream on the default output device with a buffer of
// a few milliseconds. A rendering thread renders the mix a few milliseconds ahead into a ring and
// the stream's writer thread copies from it as the server asks, so nothing between rendering
// and the device takes a lock. When there is no server or output device, or the server goes
// away while playing, the mixer is rendered silently at the real-time rate instead, so playback
// still advances. While no source sounds the stream is corked and both threads sleep, until the
// mixer is woken. When a frame reaches the speaker is learnt from the sound server's latency for
// the frames written; the silent clock tells when it renders them. Construct and destroy it on
// one thread; it logs the loss of the server on that thread, which needs a Qt event loop.
class QtAudioEngine : public AudioEngine {
public:
    // Opens the output with `open`; returns once the device plays (or the silent clock runs), so
    // SampleRate() is known.
    QtAudioEngine(Log& log, AudioOutput::Opener open);
    ~QtAudioEngine() override;
    QtAudioEngine(const QtAudioEngine&) = delete;
    QtAudioEngine& operator=(const QtAudioEngine&) = delete;

    int SampleRate() const override { return sampleRate_; }
    Mixer& GetMixer() override { return mixer_; }
    std::optional<double> SpeakerTime(std::int64_t frame) const override;

    // Length of the stream's buffer on the server, as it granted it; 0 when there was no device.
    double GrantedLatencyMs() const { return grantedLatencyMs_; }
    // How much audio the server asked for in its first request after the buffer was filled,
    // i.e. its period; 0 until then, and when there was no device.
    double PeriodMs() const;
    // Times the stream ran dry while playing.
    int Underruns() const;
    bool UsingSilentClock() const { return silent_.load(std::memory_order_acquire); }
    // Times the output rested (its stream corked) because nothing sounded.
    int Rests() const;

private:
    // Writer thread: the server went away.
    void OnLost();
    void StopRendering();
    void StartSilentClock();

    Log& log_;
    Mixer mixer_;
    int sampleRate_ = 48000;
    double grantedLatencyMs_ = 0.0;
    std::atomic<bool> silent_{false};

    std::unique_ptr<AudioOutput> output_;
    std::unique_ptr<MixRenderer> renderer_;
    std::thread rendering_;
    // Made when the silent clock takes over; read by any thread once `silent_` is set.
    std::unique_ptr<SilentClock> clock_;
    QObject* ownerContext_ = nullptr;  // lives in the owner's thread; logs there
};

}  // namespace platform
