#include "recording/TakePlayback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "midi/MidiPlayer.h"
#include "platform/FrameLoop.h"
#include "platform/OfflineAudioEngine.h"
#include "platform/headless/MemoryLog.h"
#include "tests/scenarios/support/SilentSynthesizer.h"
#include "tests/support/SmfBuilder.h"

namespace {
using recording::TakePlayback;

constexpr int kRate = 44100;
constexpr double kFrame = 1.0 / 60.0;
constexpr double kPause = 0.1;
// Every sample of a take; the mix shows the voice's volume on it.
constexpr float kTakeSample = 0.25f;

std::shared_ptr<const TakePlayback::Take> TakeOf(double seconds) {
    auto take = std::make_shared<TakePlayback::Take>();
    take->sampleRate = kRate;
    take->samples.assign(static_cast<std::size_t>(std::lround(seconds * kRate)), kTakeSample);
    return take;
}

// A song of one note that lasts `seconds`, in steps of a quarter second.
std::vector<std::uint8_t> SongOf(double seconds) {
    SmfBuilder smf(1, 480);
    smf.AddTrack()
        .Tempo(0, 500000)
        .Note(0, 0, 60, 100)
        .NoteOff(static_cast<std::uint32_t>(std::lround(seconds * 960)), 0, 60)
        .End();
    return smf.Build();
}

// A take playback on the headless output, with a synthesizer that keeps time in silence, so that
// the mix holds the voice alone.
class Rig {
public:
    Rig() {
        playback.AttachSound(engine);
        playback.onPlayingChanged = [this](bool playing) { changes.push_back(playing); };
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            loop.Tick(kFrame);
    }
    void Wait(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
    // Advances frame by frame until `condition` holds; the frames it took, or -1 after `limit`.
    template <typename Condition>
    int FramesUntil(Condition condition, int limit = 600) {
        for (int frames = 0; frames <= limit; ++frames) {
            if (condition())
                return frames;
            Frames(1);
        }
        return -1;
    }
    bool Start(double takeSeconds, float correction, TakePlayback::Volumes volumes = {},
               double songSeconds = 7.0) {
        std::string error;
        const bool started = playback.Start(TakeOf(takeSeconds), SongOf(songSeconds), {}, volumes,
                                            correction, error);
        EXPECT_TRUE(started) << error;
        return started;
    }
    bool Voice() const { return playback.VoicePlaying(); }
    bool Music() const { return playback.MusicPlaying(); }
    std::int64_t FirstSound() const {
        const auto at = std::find_if(output.begin(), output.end(), [](float s) { return s != 0; });
        return at == output.end() ? -1 : at - output.begin();
    }
    float Peak() const {
        float peak = 0.0f;
        for (const float sample : output)
            peak = std::max(peak, std::fabs(sample));
        return peak;
    }

    platform::FrameLoop loop;
    platform::MemoryLog log;
    // The left channel of the mix, one sample a clock frame.
    std::vector<float> output;
    platform::OfflineAudioEngine engine{loop, kRate, [this](const float* samples, int frames) {
                                            for (int frame = 0; frame < frames; ++frame)
                                                output.push_back(samples[2 * frame]);
                                        }};
    SilentSynthesizer synth{engine};
    midi::MidiPlayer player{loop, synth, log};
    TakePlayback playback{loop, player, log, kPause};
    std::vector<bool> changes;
};

// After the pause the first part starts, the second |c| later. Each part's first sample is
// placed on the mixer's clock, the first at the clock plus the lead and the second |c| * rate
// frames after it, whatever frame its wait ends on.
TEST(TakePlaybackTest, ThePartsStartTheCorrectionApartToTheSample) {
    struct Case {
        float correction;
        int secondAfterFirst;  // frames of the loop
    };
    // 0.51 s is no whole number of frames.
    const std::vector<Case> cases = {{0.5f, 30}, {-0.5f, 30}, {0.0f, 0}, {-0.51f, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.correction);
        Rig rig;
        rig.Wait(0.5);
        ASSERT_TRUE(rig.Start(3.0, c.correction, {0.75f, 0.5f}));
        EXPECT_FLOAT_EQ(rig.player.Volume(), 0.75f);
        const int first = rig.FramesUntil([&] { return rig.Voice() || rig.Music(); });
        EXPECT_EQ(first, static_cast<int>(std::lround(kPause / kFrame)));
        const bool voiceFirst = c.correction >= 0.0f;
        EXPECT_EQ(rig.Voice(), voiceFirst || c.correction == 0.0f);
        EXPECT_EQ(rig.Music(), !voiceFirst || c.correction == 0.0f);
        EXPECT_EQ(rig.playback.IsPlaying(), c.correction == 0.0f);
        const std::int64_t base = rig.engine.RenderedFrames() + rig.engine.StartLeadFrames();

        EXPECT_EQ(rig.FramesUntil([&] { return rig.Voice() && rig.Music(); }), c.secondAfterFirst);
        EXPECT_TRUE(rig.playback.IsPlaying());
        EXPECT_EQ(rig.changes, std::vector<bool>{true});

        const std::int64_t offset = std::llround(std::fabs(c.correction) * kRate);
        const std::int64_t voiceFrame = voiceFirst ? base : base + offset;
        rig.Wait(0.5);
        ASSERT_EQ(rig.FirstSound(), voiceFrame);
        EXPECT_NEAR(rig.output[voiceFrame], kTakeSample * 0.5f, 1e-6f);
        EXPECT_EQ(rig.player.SongStartFrame(), voiceFirst ? base + offset : base);
    }
}

// Stored values reach the playback as they were read: each is held to its range once, here.
TEST(TakePlaybackTest, VolumesAndCorrectionsOutOfRangeAreHeldToIt) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Volume {
        float stored;
        float played;
    };
    for (const Volume& v : std::vector<Volume>{
             {1000.0f, 1.0f}, {3.4e38f, 1.0f}, {-5.0f, 0.0f}, {nan, 0.0f}, {0.5f, 0.5f}}) {
        SCOPED_TRACE(v.stored);
        Rig rig;
        ASSERT_TRUE(rig.Start(1.0, 0.0f, {v.stored, v.stored}));
        rig.Wait(1.0);
        EXPECT_FLOAT_EQ(rig.player.Volume(), v.played);
        EXPECT_FLOAT_EQ(rig.Peak(), kTakeSample * v.played);
        const bool held = !(v.stored == v.played);
        EXPECT_EQ(rig.log.Contains(platform::LogLevel::Warning, "voice volume"), held);
        EXPECT_EQ(rig.log.Contains(platform::LogLevel::Warning, "music volume"), held);
        // A volume changed while the take plays is held the same way.
        rig.playback.SetVolumes({v.stored, v.stored});
        EXPECT_FLOAT_EQ(rig.engine.GetMixer().Volume(rig.playback.Voice()), v.played);
    }

    struct Correction {
        float stored;
        bool voice, music;  // which parts play 0.5 s after the first one started
    };
    for (const Correction& c :
         std::vector<Correction>{{1e30f, true, false}, {-1e30f, false, true}, {nan, true, true}}) {
        SCOPED_TRACE(c.stored);
        Rig rig;
        ASSERT_TRUE(rig.Start(3.0, c.stored));
        rig.Wait(kPause + 0.5);
        EXPECT_EQ(rig.Voice(), c.voice);
        EXPECT_EQ(rig.Music(), c.music);
        EXPECT_TRUE(rig.log.Contains(platform::LogLevel::Warning, "correction"));
    }
}

TEST(TakePlaybackTest, WhenOnePartEndsTheOtherIsStoppedWithinHalfASecond) {
    struct Case {
        const char* what;
        double takeSeconds, songSeconds;
        bool voiceEndsFirst;
    };
    const std::vector<Case> cases = {
        {"the voice ends", 1.0, 7.0, true},
        {"the music ends", 3.0, 1.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        ASSERT_TRUE(rig.Start(c.takeSeconds, 0.0f, {}, c.songSeconds));
        ASSERT_GE(rig.FramesUntil([&] { return rig.playback.IsPlaying(); }), 0);
        auto ended = [&] { return c.voiceEndsFirst ? !rig.Voice() : !rig.Music(); };
        auto other = [&] { return c.voiceEndsFirst ? rig.Music() : rig.Voice(); };
        ASSERT_GE(rig.FramesUntil(ended), 0);
        // The other part lasts far longer by itself; it may be stopped in the very same frame.
        const int stoppedAfter = rig.FramesUntil([&] { return !other(); });
        EXPECT_GE(stoppedAfter, 0);
        EXPECT_LE(stoppedAfter, 30);
        EXPECT_FALSE(rig.playback.IsPlaying());
        EXPECT_EQ(rig.changes, (std::vector<bool>{true, false}));
    }
}

TEST(TakePlaybackTest, WhenBothPartsEndWithinOneCheckThePlaybackEnds) {
    Rig rig;
    ASSERT_TRUE(rig.Start(1.5, 0.0f, {}, 1.5));
    ASSERT_GE(rig.FramesUntil([&] { return rig.playback.IsPlaying(); }), 0);
    ASSERT_GE(rig.FramesUntil([&] { return !rig.Voice() && !rig.Music(); }), 0);
    EXPECT_GE(rig.FramesUntil([&] { return !rig.playback.IsPlaying(); }, 30), 0);
    EXPECT_EQ(rig.changes, (std::vector<bool>{true, false}));
}

// A stop while the second part waits stops what plays, but the wait goes on and starts the due
// part, which the end check then stops on its first look; a cancel ends the wait too.
TEST(TakePlaybackTest, AStopLetsTheDuePartStartAndACancelDoesNot) {
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancel" : "stop");
        Rig rig;
        ASSERT_TRUE(rig.Start(5.0, 2.0f));
        ASSERT_GE(rig.FramesUntil([&] { return rig.Voice(); }), 0);
        rig.Wait(0.5);
        cancel ? rig.playback.Cancel() : rig.playback.Stop();
        EXPECT_FALSE(rig.Voice());
        EXPECT_FALSE(rig.Music());
        if (cancel) {
            rig.Wait(3.0);
            EXPECT_FALSE(rig.Music());
            EXPECT_TRUE(rig.changes.empty());
            continue;
        }
        EXPECT_EQ(rig.FramesUntil([&] { return rig.Music(); }), 90);
        EXPECT_TRUE(rig.playback.IsPlaying());
        EXPECT_EQ(rig.FramesUntil([&] { return !rig.Music(); }), 30);
        EXPECT_EQ(rig.changes, (std::vector<bool>{true, false}));
    }
}

// A take whose song is gone (a song file of the singer's own that was removed) plays its voice
// alone, to the end of the voice.
TEST(TakePlaybackTest, ATakeWithoutItsSongPlaysItsVoiceToTheEnd) {
    Rig rig;
    std::string error;
    ASSERT_TRUE(rig.playback.Start(TakeOf(3.0), std::nullopt, {}, {}, 0.0f, error));
    ASSERT_GE(rig.FramesUntil([&] { return rig.Voice(); }), 0);
    EXPECT_TRUE(rig.log.Contains(platform::LogLevel::Warning, "without its music"));
    const int frames = rig.FramesUntil([&] { return !rig.Voice(); });
    // Three seconds of voice at 60 frames a second, ended by itself, not by the first check.
    EXPECT_NEAR(frames, 180, 15);
    // The next check ends the take.
    EXPECT_LE(rig.FramesUntil([&] { return !rig.playback.IsPlaying(); }), 30);

    // Before there is sound nothing can start.
    platform::FrameLoop loop;
    TakePlayback silent(loop, rig.player, rig.log, kPause);
    EXPECT_FALSE(silent.Start(TakeOf(1.0), SongOf(1.0), {}, {}, 0.0f, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
