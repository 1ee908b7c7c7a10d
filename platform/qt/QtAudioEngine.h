#pragma once

#include <QAudio>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioEngine.h"
#include "platform/Log.h"
#include "platform/Mixer.h"

class QAudioSink;
class QIODevice;
class QObject;
class QThread;
class QTimer;

namespace platform {

class MixerDevice;
class SilentClock;
class StreamTimeline;

// The app's one audio output: a Qt Multimedia sink on the default output device with a small
// buffer, kept topped up from the mixer on its own thread. When there is no usable device, or
// the sound server goes away while playing, the mixer is rendered silently at the real-time rate
// instead, so playback still advances. While no source sounds the sink is suspended and the
// thread sleeps, until the mixer is woken. When a frame reaches the speaker is learnt from the
// sound server's latency for the frames written; the silent clock tells when it renders them.
// Needs a QCoreApplication; construct and destroy it on a thread with an event loop (the main
// thread).
class QtAudioEngine : public AudioEngine {
public:
    // Returns once the device plays (or the silent clock runs), so SampleRate() is known.
    explicit QtAudioEngine(Log& log);
    ~QtAudioEngine() override;
    QtAudioEngine(const QtAudioEngine&) = delete;
    QtAudioEngine& operator=(const QtAudioEngine&) = delete;

    int SampleRate() const override { return sampleRate_; }
    Mixer& GetMixer() override { return mixer_; }
    std::optional<double> SpeakerTime(std::int64_t frame) const override;

    // Length of the output buffer the sink granted; 0 when there was no device.
    double GrantedLatencyMs() const { return grantedLatencyMs_; }
    // How much audio the device asked for in its first request after the buffer was filled,
    // i.e. its period; 0 until then, and when there was no device.
    double PeriodMs() const { return periodMs_.load(std::memory_order_relaxed); }
    // Times the sink ran dry while playing: each time it went idle after the first fill, which it
    // reports when the device wanted audio that had not been written in time.
    int Underruns() const { return underruns_.load(std::memory_order_relaxed); }
    bool UsingSilentClock() const { return silent_.load(std::memory_order_relaxed); }
    // Times the output rested (its sink suspended) because nothing sounded.
    int Rests() const { return rests_.load(std::memory_order_relaxed); }

private:
    // Run on the audio thread. Open tells what it got, or why no sink could play.
    bool OpenOnAudioThread(std::string& report);
    void CloseOnAudioThread();
    // Writes as much of the mix as the sink has room for.
    void TopUp();
    // Suspends the sink and the pump while nothing sounds; Resume, run on the mixer's wake,
    // starts them again.
    void Rest();
    void Resume();
    void OnSinkState(QAudio::State state);
    void StartSilentClock();
    void StopAudioThread();

    Log& log_;
    Mixer mixer_;
    int sampleRate_ = 48000;
    double grantedLatencyMs_ = 0.0;
    std::atomic<double> periodMs_{0.0};
    std::atomic<int> underruns_{0};
    std::atomic<bool> silent_{false};
    std::atomic<int> rests_{0};

    std::unique_ptr<QThread> thread_;
    QObject* audioContext_ = nullptr;  // lives in the audio thread; runs work there
    QObject* ownerContext_ = nullptr;  // lives in the owner's thread; logs there
    // Audio thread only, until it is stopped:
    QAudioSink* sink_ = nullptr;
    QIODevice* output_ = nullptr;  // owned by the sink
    MixerDevice* mix_ = nullptr;
    QTimer* pump_ = nullptr;
    std::vector<char> chunk_;
    int bytesPerFrame_ = 0;
    bool filled_ = false;
    std::int64_t restAfterFrames_ = 0;
    bool resting_ = false;
    std::unique_ptr<SilentClock> clock_;
    // Made on the audio thread once the sink plays; read by any.
    std::unique_ptr<StreamTimeline> speaker_;
};

}  // namespace platform
