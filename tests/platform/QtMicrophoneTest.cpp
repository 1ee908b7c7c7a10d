#include "platform/qt/QtMicrophone.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <numbers>
#include <span>
#include <vector>

#include "platform/headless/MemoryLog.h"
#include "platform/qt/PulseOutput.h"
#include "platform/qt/QtAudioEngine.h"
#include "tests/support/CapturedSamples.h"
#include "tests/support/EventLoopWait.h"

// Run by microphone_check.sh on a PulseAudio server whose default source hears the sink the
// output plays into.
namespace platform {
namespace {

class Tone : public AudioSource {
public:
    explicit Tone(int rate) : step_(2.0 * std::numbers::pi * 440.0 / rate) {}
    void Render(float* out, int frames) override {
        for (int i = 0; i < frames; ++i, phase_ += step_)
            out[2 * i] = out[2 * i + 1] = static_cast<float>(0.5 * std::sin(phase_));
    }

private:
    double step_;
    double phase_ = 0.0;
};

TEST(QtMicrophoneTest, FillsTheClipWithWhatTheDefaultSourceHearsThenStops) {
    MemoryLog log;
    QtAudioEngine output(log, PulseOutput::Opened);
    ASSERT_FALSE(output.UsingSilentClock());
    Tone tone(output.SampleRate());
    output.GetMixer().Add(tone);

    QtMicrophone mic(log);
    // The monitor runs at the sink's rate, which the output plays at.
    EXPECT_EQ(mic.DeviceFrequencies().max, output.SampleRate());
    std::string error;
    // Longer than the room a clip starts with, so that its owner's thread makes more meanwhile.
    const CaptureClip* clip =
        mic.Start(CaptureClip::kSecondsAhead + 1, mic.DeviceFrequencies().max, error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_TRUE(mic.IsRecording());
    ASSERT_TRUE(WaitFor([&] { return !mic.IsRecording(); }));
    EXPECT_EQ(mic.WritePosition(), clip->Frames());
    const std::vector<float> heard = CapturedSamples(*clip);
    const auto lastHalf = std::span<const float>(heard).subspan(heard.size() / 2);
    const float peak =
        std::abs(*std::max_element(lastHalf.begin(), lastHalf.end(),
                                   [](float a, float b) { return std::abs(a) < std::abs(b); }));
    EXPECT_GT(peak, 0.25f);
    EXPECT_LT(peak, 0.75f);
    output.GetMixer().Remove(tone);
}

TEST(QtMicrophoneTest, EndingKeepsWhatWasCapturedAndAFreshStartBeginsAgain) {
    MemoryLog log;
    QtMicrophone mic(log);
    std::string error;
    ASSERT_NE(mic.Start(5, 48000, error), nullptr) << error;
    ASSERT_TRUE(WaitFor([&] { return mic.WritePosition() > 0; }));
    mic.End();
    EXPECT_FALSE(mic.IsRecording());
    const std::int64_t kept = mic.WritePosition();
    WaitFor([] { return false; }, 200);
    EXPECT_EQ(mic.WritePosition(), kept);

    const CaptureClip* clip = mic.Start(2, 16000, error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->Frames(), 32000);
    ASSERT_TRUE(WaitFor([&] { return mic.WritePosition() > 0; }));
    EXPECT_TRUE(mic.IsRecording());
}

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

TEST(QtMicrophoneTest, SpeakerAndCaptureTimesLieAheadAndBehindAndOutlastTheirStreams) {
    MemoryLog log;
    QtAudioEngine output(log, PulseOutput::Opened);
    ASSERT_FALSE(output.UsingSilentClock());
    Tone tone(output.SampleRate());
    output.GetMixer().Add(tone);
    QtMicrophone mic(log);
    std::string error;
    ASSERT_NE(mic.Start(5, 48000, error), nullptr) << error;
    EXPECT_FALSE(mic.CaptureTime(0));

    // A frame just rendered reaches the speaker after it was rendered; the frame just captured
    // came before it was delivered. Both are times of the wall clock, estimated from the sound
    // server's latency readings (a busy machine may delay either by much, and skews the
    // estimates by some milliseconds; a wrong clock or unit is far off).
    constexpr double kEstimate = 0.05;
    std::optional<double> speaker;
    std::optional<double> captured;
    std::int64_t frame = 0;
    double asked = 0.0;
    ASSERT_TRUE(WaitFor([&] {
        asked = Now();
        frame = output.GetMixer().Clock();
        speaker = output.SpeakerTime(frame);
        captured = mic.CaptureTime(mic.WritePosition());
        return speaker && captured;
    }));
    const double answered = Now();
    EXPECT_GT(*speaker, asked - kEstimate);
    EXPECT_LT(*speaker, answered + 5.0);
    EXPECT_LT(*captured, answered + kEstimate);
    EXPECT_GT(*captured, asked - 5.0);

    // Resting, the output still tells when the frames it played sounded, but not the next.
    const double played = *output.SpeakerTime(frame);
    output.GetMixer().Remove(tone);
    ASSERT_TRUE(WaitFor([&] { return output.Rests() > 0; }));
    EXPECT_FALSE(output.SpeakerTime(output.GetMixer().Clock()));
    ASSERT_TRUE(output.SpeakerTime(frame));
    EXPECT_NEAR(*output.SpeakerTime(frame), played, kEstimate);

    // An ended capture keeps its times; a new one has none until it delivers.
    const double first = *mic.CaptureTime(0);
    mic.End();
    ASSERT_TRUE(mic.CaptureTime(0));
    EXPECT_DOUBLE_EQ(*mic.CaptureTime(0), first);
    ASSERT_NE(mic.Start(5, 48000, error), nullptr) << error;
    EXPECT_FALSE(mic.CaptureTime(0));
    ASSERT_TRUE(WaitFor([&] { return mic.CaptureTime(0).has_value(); }));
    EXPECT_GT(*mic.CaptureTime(0), first);
}

TEST(QtMicrophoneTest, ACaptureNoClipHoldsIsRefusedWithAMessage) {
    MemoryLog log;
    QtMicrophone mic(log);
    std::string error;
    EXPECT_EQ(mic.Start(0, 48000, error), nullptr);
    EXPECT_NE(error.find("holds nothing"), std::string::npos) << error;
    EXPECT_FALSE(mic.IsRecording());
}

// Listening feeds the live tap with no take; ending a take leaves it alone, and a take started
// meanwhile takes the device over, its samples reaching the tap as well.
TEST(QtMicrophoneTest, ListeningFeedsTheLiveTapUntilATakeTakesOver) {
    MemoryLog log;
    QtMicrophone mic(log);
    std::string error;
    ASSERT_TRUE(mic.Listen(16000, error)) << error;
    EXPECT_TRUE(mic.IsListening());
    EXPECT_EQ(mic.Live().Rate(), 16000);
    const auto grows = [&mic] {
        const std::int64_t from = mic.Live().Written();
        return WaitFor([&] { return mic.Live().Written() > from; }, 10'000);
    };
    ASSERT_TRUE(grows());
    // The frame just heard came before it was delivered (see the timing test for the bounds).
    std::optional<double> heard;
    double asked = 0.0;
    ASSERT_TRUE(WaitFor([&] {
        asked = Now();
        heard = mic.LiveTime(mic.Live().Written() - 1);
        return heard.has_value();
    }));
    EXPECT_LT(*heard, Now() + 0.05);
    EXPECT_GT(*heard, asked - 5.0);
    EXPECT_FALSE(mic.CaptureTime(0));
    mic.End();
    EXPECT_TRUE(mic.IsListening());
    ASSERT_TRUE(grows());
    EXPECT_EQ(mic.WritePosition(), 0);

    ASSERT_NE(mic.Start(5, 48000, error), nullptr) << error;
    EXPECT_FALSE(mic.IsListening());
    EXPECT_FALSE(mic.Listen(16000, error));
    EXPECT_EQ(mic.Live().Rate(), 48000);
    ASSERT_TRUE(grows());
    ASSERT_TRUE(WaitFor([&] { return mic.WritePosition() > 0; }, 10'000));
    mic.StopListening();
    EXPECT_TRUE(mic.IsRecording());
    mic.End();
    EXPECT_FALSE(mic.IsRecording());
}

}  // namespace
}  // namespace platform

// Qt Multimedia needs an application object; the tests need no window.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
