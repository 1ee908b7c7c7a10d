/*
 * Runs the headless microphone on a FrameLoop ticked by hand, so the number of samples captured
 * follows from the loop's time and the rate. A take started with Start fills a clip; Listen feeds
 * only the live tap, and a take feeds both. The sound is silence, or a WAV file that each take or
 * listening hears from its beginning. While either is going on the loop is asked for frames.
 * Refusals are checked for their message and for leaving nothing recorded or running.
 */
#include "platform/headless/HeadlessMicrophone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "platform/WavWriter.h"
#include "tests/support/CapturedSamples.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WavBytes.h"

namespace platform {
namespace {

// Moves the loop by `count` times `seconds` in all, at 60 frames a second unless told otherwise; a
// long step stands for a slow frame.
void Frames(FrameLoop& loop, int count, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < count; ++i)
        loop.Tick(seconds);
}

TEST(HeadlessMicrophoneTest, CapturesSilenceAtTheFrameLoopsPaceWithoutDrift) {
    FrameLoop loop;
    HeadlessMicrophone mic(loop, {8000, 44100});
    EXPECT_EQ(mic.DeviceFrequencies().max, 44100);
    EXPECT_EQ(mic.WritePosition(), 0);
    std::string error;
    const CaptureClip* clip = mic.Start(2, 44100, error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->Frames(), 88200);
    EXPECT_EQ(clip->Rate(), 44100);
    EXPECT_TRUE(loop.WantsFrames());

    Frames(loop, 60);  // a second of frames, each 735 frames long but for rounding
    // 60 ticks of 1/60 s at 44100 Hz are 60 x 735 samples. The exact total matters: rounding each
    // tick down by itself could lose a sample here and there and let the capture fall behind the
    // loop's time.
    EXPECT_EQ(mic.WritePosition(), 44100);
    EXPECT_TRUE(mic.IsRecording());
    const std::vector<float> heard = CapturedSamples(*clip);
    EXPECT_TRUE(std::all_of(heard.begin(), heard.end(), [](float s) { return s == 0.0f; }));

    // The clip is only half full at 44100 of 88200 frames, so it is End that stops the capture;
    // the ten frames after it must not move the position.
    mic.End();
    Frames(loop, 10);
    EXPECT_FALSE(mic.IsRecording());
    EXPECT_FALSE(loop.WantsFrames());
    EXPECT_EQ(mic.WritePosition(), 44100);
}

TEST(HeadlessMicrophoneTest, EachCaptureHearsTheFileFromItsStartThenSilenceUntilTheClipIsFull) {
    TempFolder folder;
    const auto wav = folder.Path() / "voice.wav";
    std::string error;
    // Each value is a whole number of 1/32767 steps, so it comes back from 16-bit samples
    // unchanged and the captures below can be compared exactly.
    const std::vector<float> voice = {1.0f, -1.0f, 16384 / 32767.0f, 1 / 32767.0f, 2 / 32767.0f};
    ASSERT_TRUE(WavWriter::WriteFile(wav, voice, 100, 1, error)) << error;
    FrameLoop loop;
    HeadlessMicrophone mic(loop);
    ASSERT_TRUE(mic.Hear(wav, error)) << error;
    // The file's rate replaces the device's range: both ends become 100 Hz.
    EXPECT_EQ(mic.DeviceFrequencies().min, 100);
    EXPECT_EQ(mic.DeviceFrequencies().max, 100);

    // The second take would begin with silence if the place in the file carried over from the
    // first.
    for (int take = 0; take < 2; ++take) {
        const CaptureClip* clip = mic.Start(1, 100, error);
        ASSERT_NE(clip, nullptr) << error;
        // 0.03 s at 100 Hz is 3 samples, which stops partway through the file's five.
        Frames(loop, 1, 0.03);
        EXPECT_EQ(mic.WritePosition(), 3);
        // Five more seconds would make 500 samples, but the clip has room for 97; the position
        // halts at 100 and recording ends without a call to End.
        Frames(loop, 10, 0.5);
        EXPECT_EQ(mic.WritePosition(), 100);
        EXPECT_FALSE(mic.IsRecording());
        std::vector<float> expected(100, 0.0f);
        std::copy(voice.begin(), voice.end(), expected.begin());
        EXPECT_EQ(CapturedSamples(*clip), expected);
    }
}

TEST(HeadlessMicrophoneTest, StartingAgainBeginsAFreshClip) {
    FrameLoop loop;
    HeadlessMicrophone mic(loop);
    std::string error;
    ASSERT_NE(mic.Start(10, 1000, error), nullptr) << error;
    Frames(loop, 1, 0.5);
    EXPECT_EQ(mic.WritePosition(), 500);
    // Started with the first take still running. The position drops from 500 to 0, and the next
    // 500 come from the new rate, 0.25 s x 2000 Hz, in place of the old 0.5 s x 1000 Hz.
    const CaptureClip* clip = mic.Start(1, 2000, error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(mic.WritePosition(), 0);
    Frames(loop, 1, 0.25);
    EXPECT_EQ(mic.WritePosition(), 500);
    EXPECT_EQ(clip->Frames(), 2000);
}

TEST(HeadlessMicrophoneTest, RefusedAndImpossibleCapturesSayWhyAndRecordNothing) {
    struct Case {
        const char* name;
        int seconds;
        int rate;
        const char* refusal;
        const char* message;
    };
    // The denied case asks for a length and rate that are otherwise fine, so the refusal alone
    // stops it. A million seconds is over eleven days, or 48 billion samples at 48000 Hz, and is
    // turned down for its length.
    const std::vector<Case> cases = {
        {"denied", 300, 44100, "microphone access denied", "microphone access denied"},
        {"no length", 0, 44100, "", "holds nothing"},
        {"no rate", 300, 0, "", "holds nothing"},
        {"days long", 1'000'000, 48000, "", "longer than"},
    };
    for (const Case& c : cases) {
        FrameLoop loop;
        HeadlessMicrophone mic(loop);
        mic.Refuse(c.refusal);
        std::string error;
        EXPECT_EQ(mic.Start(c.seconds, c.rate, error), nullptr) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        Frames(loop, 5);
        EXPECT_FALSE(mic.IsRecording()) << c.name;
        EXPECT_EQ(mic.WritePosition(), 0) << c.name;
    }
}

// What the live tap holds from frame `from` on.
std::vector<float> Live(const Microphone& mic, std::int64_t from = 0) {
    // Sized for what was written since `from`, then cut to the count Read reports, so entries it
    // did not fill cannot pass for captured silence. `from` must not lie beyond what has been
    // written, or the size would wrap to a huge number.
    std::vector<float> out(static_cast<std::size_t>(mic.Live().Written() - from));
    out.resize(mic.Live().Read(from, out).count);
    return out;
}

// Listening hears the file from its start into the live tap, with no take and no clip; a take
// started meanwhile takes the microphone over and its samples reach the tap too.
TEST(HeadlessMicrophoneTest, ListeningFeedsTheLiveTapUntilATakeTakesOver) {
    TempFolder folder;
    const auto wav = folder.Path() / "voice.wav";
    WavBytes().Format(1, 1, 100, 16).Data({32767, -32767, 16384}).WriteTo(wav);
    FrameLoop loop;
    HeadlessMicrophone mic(loop);
    std::string error;
    ASSERT_TRUE(mic.Hear(wav, error)) << error;
    EXPECT_FALSE(mic.LiveTime(0));
    // Half a second passes before listening begins, so that times counted from the loop's zero
    // would differ from times counted from the start of listening.
    Frames(loop, 1, 0.5);
    const double listenedAt = loop.Now();
    ASSERT_TRUE(mic.Listen(100, error)) << error;
    EXPECT_TRUE(mic.IsListening());
    EXPECT_TRUE(loop.WantsFrames());
    // 0.05 s at 100 Hz gives five frames: the file's three samples, then two of silence.
    Frames(loop, 1, 0.05);
    EXPECT_EQ(Live(mic), (std::vector<float>{1.0f, -1.0f, 16384.0f / 32767.0f, 0.0f, 0.0f}));
    EXPECT_EQ(mic.Live().Rate(), 100);
    // The tap's frames are placed on the loop's clock from when listening began.
    EXPECT_NEAR(mic.LiveTime(0).value_or(-1.0), listenedAt, 1e-9);
    // Frame 4 lies 4/100 = 0.04 s after the start, although all five frames arrived in a single
    // tick.
    EXPECT_NEAR(mic.LiveTime(4).value_or(-1.0), listenedAt + 0.04, 1e-9);
    // Ending a take that is not there leaves listening alone.
    mic.End();
    Frames(loop, 1, 0.05);
    EXPECT_EQ(mic.Live().Written(), 10);
    EXPECT_FALSE(mic.IsRecording());
    EXPECT_EQ(mic.WritePosition(), 0);

    const double takenAt = loop.Now();
    const CaptureClip* clip = mic.Start(1, 100, error);
    ASSERT_NE(clip, nullptr) << error;
    // A take's frames follow on the tap, timed from the take's start; those before are not.
    EXPECT_FALSE(mic.LiveTime(9));
    // Ten frames came from listening, so frame 10 is the take's first and frame 11 follows it by
    // 1/100 s.
    EXPECT_NEAR(mic.LiveTime(11).value_or(-1.0), takenAt + 0.01, 1e-9);
    EXPECT_FALSE(mic.IsListening());
    // Listening cannot begin while a take holds the microphone, and the error says so.
    EXPECT_FALSE(mic.Listen(100, error));
    EXPECT_NE(error.find("take"), std::string::npos) << error;
    Frames(loop, 1, 0.02);
    EXPECT_EQ(mic.WritePosition(), 2);
    // The tap keeps counting across the change: the take's samples begin at frame 10 and are the
    // file's first two again.
    EXPECT_EQ(Live(mic, 10), (std::vector<float>{1.0f, -1.0f}));
    mic.End();

    ASSERT_TRUE(mic.Listen(100, error)) << error;
    mic.StopListening();
    Frames(loop, 1, 0.05);
    EXPECT_FALSE(mic.IsListening());
    EXPECT_FALSE(loop.WantsFrames());
    // Ten frames from listening and two from the take; stopping before any tick let the second
    // listening add none.
    EXPECT_EQ(mic.Live().Written(), 12);
}

TEST(HeadlessMicrophoneTest, ListeningIsRefusedWithoutAMicrophoneOrARate) {
    // One case has a valid rate but no access, the other a rate of 0. Neither may leave the loop
    // wanting frames, which would keep its driver busy for nothing.
    for (const auto& [refusal, rate, message] :
         {std::tuple{"microphone access denied", 48000, "denied"}, std::tuple{"", 0, "0 Hz"}}) {
        FrameLoop loop;
        HeadlessMicrophone mic(loop);
        mic.Refuse(refusal);
        std::string error;
        EXPECT_FALSE(mic.Listen(rate, error));
        EXPECT_NE(error.find(message), std::string::npos) << error;
        EXPECT_FALSE(mic.IsListening());
        EXPECT_FALSE(loop.WantsFrames());
    }
}

TEST(HeadlessMicrophoneTest, AnUnreadableFileIsReportedAndTheMicrophoneHearsWhatItDidBefore) {
    TempFolder folder;
    const auto bad = folder.Path() / "notes.wav";
    WavBytes().Format(3, 1, 8000, 32).Data({1, 2}).WriteTo(bad);
    FrameLoop loop;
    // Starts with a range of zeros, so that if the failed Hear had taken over the file's 8000 Hz,
    // the maximum read at the end would show it.
    HeadlessMicrophone mic(loop, {0, 0});
    std::string error;
    EXPECT_FALSE(mic.Hear(bad, error));
    EXPECT_NE(error.find("notes.wav"), std::string::npos) << error;
    EXPECT_EQ(mic.DeviceFrequencies().max, 0);
}

}  // namespace
}  // namespace platform
