#include "platform/VoicePlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/FrameLoop.h"
#include "platform/OfflineAudioEngine.h"

namespace platform {
namespace {

constexpr int kRate = 48000;
constexpr double kFrame = 1.0 / 60.0;  // 800 output frames

// A take whose sample i is (i + 1) / count, so that every sample is told apart and none is 0.
std::shared_ptr<const VoicePlayer::Take> Ramp(int rate, int count) {
    auto take = std::make_shared<VoicePlayer::Take>();
    take->sampleRate = rate;
    for (int i = 0; i < count; ++i)
        take->samples.push_back(static_cast<float>(i + 1) / count);
    return take;
}

// The player on the headless output, with every rendered frame kept.
class VoicePlayerTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            loop.Tick(kFrame);
    }
    void SetTake(std::shared_ptr<const VoicePlayer::Take> take) {
        std::string error;
        ASSERT_TRUE(player.SetTake(std::move(take), error)) << error;
    }
    // Both channels of output frame `frame`; fails when they differ.
    float Out(std::int64_t frame) const {
        const auto at = static_cast<std::size_t>(frame) * 2;
        EXPECT_EQ(out[at], out[at + 1]) << "channels differ at frame " << frame;
        return out[at];
    }
    // The output frames that sound, first to last.
    std::vector<std::int64_t> SoundingFrames() const {
        std::vector<std::int64_t> frames;
        for (std::size_t i = 0; i < out.size() / 2; ++i) {
            if (Out(static_cast<std::int64_t>(i)) != 0.0f)
                frames.push_back(static_cast<std::int64_t>(i));
        }
        return frames;
    }

    FrameLoop loop;
    std::vector<float> out;
    OfflineAudioEngine engine{loop, kRate, [this](const float* samples, int frames) {
                                  out.insert(out.end(), samples, samples + frames * 2);
                              }};
    VoicePlayer player{engine};
};

// Each start lands at its clock frame, frames not on a frame of the loop included; a start
// already past plays the take from where it would be by now.
TEST_F(VoicePlayerTest, StartsAtTheClockFrameAskedWithTheTakeScaledByTheVolumeInBothChannels) {
    constexpr int kTake = 1000;
    struct Case {
        std::int64_t offset;  // from the clock when the start is asked
        float volume;
    };
    for (const Case c : {Case{333, 0.5f}, Case{0, 1.0f}, Case{-100, 0.25f}, Case{1601, 2.0f}}) {
        SCOPED_TRACE(c.offset);
        SetTake(Ramp(kRate, kTake));
        player.SetVolume(c.volume);
        const std::int64_t now = engine.GetMixer().Clock();
        ASSERT_EQ(now, engine.RenderedFrames());
        const std::int64_t at = now + c.offset;
        player.StartAt(at);
        EXPECT_TRUE(player.IsPlaying());
        Frames(8);
        EXPECT_FALSE(player.IsPlaying());
        for (std::int64_t frame = now; frame < engine.RenderedFrames(); ++frame) {
            const std::int64_t k = frame - at;
            const float expected =
                k >= 0 && k < kTake ? c.volume * static_cast<float>(k + 1) / kTake : 0.0f;
            ASSERT_EQ(Out(frame), expected) << "frame " << frame;
        }
    }
}

// The clock is the mixer's, whenever the player joined the mix.
TEST_F(VoicePlayerTest, APlayerThatJoinsARunningMixStartsOnTheMixersClock) {
    Frames(2);
    VoicePlayer late(engine);
    std::string error;
    ASSERT_TRUE(late.SetTake(Ramp(kRate, 1000), error)) << error;
    late.StartAt(2000);
    Frames(3);
    const auto sounding = SoundingFrames();
    ASSERT_EQ(sounding.size(), 1000u);
    EXPECT_EQ(sounding.front(), 2000);
    EXPECT_EQ(Out(2000), 1.0f / 1000);
}

TEST_F(VoicePlayerTest, StopsByItselfOnceTheLastSampleWasRenderedAndLetsTheTakeGo) {
    auto take = std::make_shared<VoicePlayer::Take>(*Ramp(kRate, 1000));
    std::weak_ptr<const VoicePlayer::Take> seen = take;
    SetTake(std::move(take));
    Frames(1);
    player.StartAt(1200);  // the last sample at frame 2199, in the loop's third frame
    Frames(1);
    EXPECT_TRUE(player.IsPlaying());
    Frames(1);
    EXPECT_FALSE(player.IsPlaying());
    const auto sounding = SoundingFrames();
    ASSERT_EQ(sounding.size(), 1000u);
    EXPECT_EQ(sounding.front(), 1200);
    EXPECT_EQ(sounding.back(), 2199);
    SetTake(nullptr);
    EXPECT_TRUE(seen.expired());
}

TEST_F(VoicePlayerTest, AStopSilencesAtOnceAndAStartPlaysTheTakeAgainFromItsStart) {
    SetTake(Ramp(kRate, 4000));
    player.Start();
    Frames(2);
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    Frames(2);
    player.Start();
    EXPECT_TRUE(player.IsPlaying());
    Frames(6);
    EXPECT_FALSE(player.IsPlaying());
    for (std::int64_t frame = 0; frame < engine.RenderedFrames(); ++frame) {
        float expected = 0.0f;
        if (frame < 1600)
            expected = static_cast<float>(frame + 1) / 4000;
        else if (frame >= 3200 && frame < 7200)
            expected = static_cast<float>(frame - 3200 + 1) / 4000;
        ASSERT_EQ(Out(frame), expected) << "frame " << frame;
    }
}

// A second of a take at another rate lasts a second of the output, its samples joined by
// straight lines.
TEST_F(VoicePlayerTest, ResamplesATakeToTheOutputRateKeepingItsLength) {
    for (const int rate : {44100, 22050, 96000}) {
        SCOPED_TRACE(rate);
        out.clear();
        const std::int64_t start = engine.RenderedFrames();
        SetTake(Ramp(rate, rate));
        player.StartAt(start);
        Frames(61);
        EXPECT_FALSE(player.IsPlaying());
        const auto sounding = SoundingFrames();
        ASSERT_EQ(sounding.size(), static_cast<std::size_t>(kRate));
        EXPECT_EQ(sounding.front(), 0);
        EXPECT_EQ(Out(0), 1.0f / rate);
        for (std::int64_t k = 0; k < kRate - 1; ++k) {
            // (i + 1) / rate at the take's place i = k * rate / kRate; past the last sample
            // the take holds its last value.
            const double expected =
                std::min((static_cast<double>(k) * rate / kRate + 1) / rate, 1.0);
            ASSERT_NEAR(Out(k), expected, 1e-6) << "frame " << k;
        }
    }
}

TEST_F(VoicePlayerTest, ANewStartReplacesTheTakeCleanlyAndLetsTheOldOneGo) {
    auto first = std::make_shared<VoicePlayer::Take>(*Ramp(kRate, 4000));
    std::weak_ptr<const VoicePlayer::Take> firstSeen = first;
    SetTake(std::move(first));
    player.Start();
    Frames(1);
    // Two starts before the next block: the second alone is heard, once.
    player.Start();
    SetTake(Ramp(kRate, 2000));
    player.Start();
    Frames(1);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(firstSeen.expired());
    Frames(3);
    EXPECT_FALSE(player.IsPlaying());
    for (std::int64_t frame = 0; frame < engine.RenderedFrames(); ++frame) {
        float expected = 0.0f;
        if (frame < 800)
            expected = static_cast<float>(frame + 1) / 4000;
        else if (frame < 2800)
            expected = static_cast<float>(frame - 800 + 1) / 2000;
        ASSERT_EQ(Out(frame), expected) << "frame " << frame;
    }
}

TEST_F(VoicePlayerTest, RefusesATakeWithoutARateAndPlaysNothingWithoutATake) {
    player.Start();
    EXPECT_FALSE(player.IsPlaying());
    auto broken = std::make_shared<VoicePlayer::Take>(*Ramp(kRate, 100));
    broken->sampleRate = 0;
    std::string error;
    EXPECT_FALSE(player.SetTake(broken, error));
    EXPECT_EQ(error, "a take at 0 Hz cannot be played");
    player.Start();
    EXPECT_FALSE(player.IsPlaying());

    SetTake(std::make_shared<VoicePlayer::Take>(VoicePlayer::Take{kRate, {}}));
    player.Start();
    Frames(1);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(SoundingFrames().empty());
}

// A source that only fills a slot of the mixer.
class Hum : public AudioSource {
public:
    void Render(float* out, int frames) override { std::fill(out, out + frames * 2, 0.0f); }
};

TEST_F(VoicePlayerTest, APlayerLeftOutOfAFullMixerNeverPlays) {
    std::vector<Hum> others(Mixer::kMaxSources - 1);
    for (auto& other : others)
        engine.GetMixer().Add(other);
    VoicePlayer extra(engine);
    EXPECT_FALSE(extra.InMix());
    std::string error;
    ASSERT_TRUE(extra.SetTake(Ramp(kRate, 100), error)) << error;
    extra.Start();
    EXPECT_FALSE(extra.IsPlaying());
    for (auto& other : others)
        engine.GetMixer().Remove(other);
}

}  // namespace
}  // namespace platform
