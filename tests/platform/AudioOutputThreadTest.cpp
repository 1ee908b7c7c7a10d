// The desktop's audio output and microphone driven from the main thread the way the app drives
// them, while their own threads render, write and capture: sources come and go, the output
// rests and wakes, the speaker and capture times are read. Built with ThreadSanitizer, which
// reports any access two threads make to the same memory unordered. Plays on the PulseAudio
// server that PULSE_SERVER names; without one the output runs on its silent clock and the
// microphone part is skipped.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <cmath>
#include <functional>
#include <numbers>

#include "platform/headless/MemoryLog.h"
#include "platform/qt/PulseOutput.h"
#include "platform/qt/QtAudioEngine.h"
#include "platform/qt/QtMicrophone.h"
#include "tests/support/EventLoopWait.h"

namespace platform {
namespace {

class Tone : public AudioSource {
public:
    explicit Tone(int rate) : step_(2.0 * std::numbers::pi * 440.0 / rate) {}
    void Render(float* out, int frames) override {
        for (int i = 0; i < frames; ++i, phase_ += step_)
            out[2 * i] = out[2 * i + 1] = static_cast<float>(0.2 * std::sin(phase_));
    }
    bool Sounding() const override { return sounding.load(); }

    std::atomic<bool> sounding{true};

private:
    double step_;
    double phase_ = 0.0;
};

TEST(AudioOutputThreadTest, SourcesComeAndGoWhileTheOutputPlaysRestsAndWakes) {
    MemoryLog log;
    QtAudioEngine engine(log, PulseOutput::Opened);
    Mixer& mixer = engine.GetMixer();
    Tone music(engine.SampleRate()), voice(engine.SampleRate());
    ASSERT_TRUE(mixer.Add(music));
    for (int round = 0; round < 20; ++round) {
        ASSERT_TRUE(mixer.Add(voice, 0.5f));
        WaitFor([] { return false; }, 20);
        mixer.SetVolume(music, round % 2 ? 1.0f : 0.5f);
        engine.SpeakerTime(mixer.Clock());
        mixer.Remove(voice);
    }
    const std::int64_t played = mixer.Clock();
    EXPECT_GT(played, 0);

    // Silent, the output rests once what it holds is silence; a wake starts it again.
    music.sounding = false;
    const bool rested = WaitFor([&] { return engine.Rests() > 0; }, 2'000);
    music.sounding = true;
    mixer.Wake();
    EXPECT_TRUE(WaitFor([&] { return mixer.Clock() > played + engine.SampleRate() / 10; }, 5'000));
    if (!engine.UsingSilentClock()) {
        EXPECT_TRUE(rested);
        EXPECT_TRUE(WaitFor([&] { return engine.SpeakerTime(mixer.Clock()).has_value(); }, 5'000));
    }
    mixer.Remove(music);
}

TEST(AudioOutputThreadTest, TheMicrophoneCapturesWhileTheOutputPlays) {
    MemoryLog log;
    QtAudioEngine engine(log, PulseOutput::Opened);
    Tone music(engine.SampleRate());
    engine.GetMixer().Add(music);
    QtMicrophone mic(log);
    if (mic.DeviceFrequencies().max <= 0)
        GTEST_SKIP() << "no input device";
    std::string error;
    const CaptureClip* clip = mic.Start(1, mic.DeviceFrequencies().max, error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_TRUE(WaitFor(
        [&] {
            mic.CaptureTime(mic.WritePosition());
            engine.SpeakerTime(engine.GetMixer().Clock());
            return !mic.IsRecording();
        },
        10'000));
    EXPECT_EQ(mic.WritePosition(), clip->Frames());
    engine.GetMixer().Remove(music);
}

}  // namespace
}  // namespace platform
