#include "midi/FluidSynthesizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "midi/MidiPlayer.h"
#include "platform/headless/HeadlessAudioEngine.h"
#include "platform/headless/MemoryLog.h"
#include "tests/support/SmfBuilder.h"

namespace midi {
namespace {

constexpr int kRate = 48000;
constexpr double kFrame = 1.0 / 60.0;

struct Fixture {
    platform::FrameLoop loop;
    platform::HeadlessAudioEngine audio{loop, kRate};
    platform::MemoryLog log;
    FluidSynthesizer synth{audio, log, {}};
    MidiPlayer player{loop, synth, log};

    void PlayToTheEnd(const std::vector<std::uint8_t>& song) {
        player.Play(song);
        while (player.IsPlaying())
            loop.Tick(kFrame);
    }
};

// Songs that make FluidSynth complain again and again, on the audio thread: thousands of notes on
// one tick (more than its event queue holds in one block) and drum kits the SoundFont lacks. The
// song plays to its end and the log gets a few lines and a count of the others.
TEST(FluidSynthesizerTest, SongsThatFloodTheSynthesizersLogEndWithAFewLines) {
    const std::vector<std::pair<const char*, std::function<void(SmfBuilder::Track&)>>> floods = {
        {"notes on one tick",
         [](SmfBuilder::Track& track) {
             for (int i = 0; i < 20000; ++i)
                 track.Note(0, i % 16, 24 + i % 80, 100);
         }},
        {"missing drum kits",
         [](SmfBuilder::Track& track) {
             for (int i = 0; i < 20000; ++i)
                 track.Program(i % 2, 9, 1 + i % 127);
         }},
    };
    for (const auto& [name, write] : floods) {
        SCOPED_TRACE(name);
        SmfBuilder smf;
        auto& track = smf.AddTrack();
        write(track);
        track.End(480);
        Fixture f;
        ASSERT_TRUE(f.synth.WaitUntilLoaded());
        f.PlayToTheEnd(smf.Build());

        int lines = 0;
        for (const auto& line : f.log.lines)
            lines += line.message.starts_with("synthesizer: ");
        EXPECT_LE(lines, static_cast<int>(platform::DeferredLog::kLines) + 1);
    }
}

// Once a song has ended and its last note has died away, the synthesizer stops rendering
// (silence from then on, and the output may rest); a new song wakes the output.
TEST(FluidSynthesizerTest, RestsWhenTheSongHasEndedAndItsSoundDiedAwayAndWakesForTheNext) {
    SmfBuilder smf;
    smf.AddTrack().Program(0, 0, 0).Note(0, 0, 60, 127).NoteOff(240, 0, 60).End(480);
    Fixture f;
    int wakes = 0;
    f.audio.GetMixer().SetWakeHandler([&] { ++wakes; });
    ASSERT_TRUE(f.synth.WaitUntilLoaded());
    EXPECT_FALSE(f.synth.Sounding());
    f.PlayToTheEnd(smf.Build());
    EXPECT_TRUE(f.synth.Sounding()) << "the release of the note still rings";

    // Render on until the synthesizer rests; what it rendered until then faded out.
    std::vector<float> block(2 * 256);
    float lastPeak = 1.0f;
    int blocks = 0;
    for (; f.synth.Sounding() && blocks < 10 * kRate / 256; ++blocks) {
        f.audio.GetMixer().Render(block.data(), 256);
        lastPeak = 0.0f;
        for (float sample : block)
            lastPeak = std::max(lastPeak, std::abs(sample));
    }
    ASSERT_FALSE(f.synth.Sounding());
    EXPECT_LT(lastPeak, 1e-4f);
    // The first try takes up the wake of the song that ended.
    EXPECT_TRUE(f.audio.GetMixer().TryRest(0) || f.audio.GetMixer().TryRest(0));

    f.player.Play(smf.Build());
    f.loop.Tick(kFrame);
    EXPECT_EQ(wakes, 1);
    EXPECT_TRUE(f.synth.Sounding());
    EXPECT_GT(f.synth.Position(), 0);
}

TEST(FluidSynthesizerTest, ASoundFontThatCannotBeReadIsReportedOnceAndNothingPlays) {
    platform::FrameLoop loop;
    platform::HeadlessAudioEngine audio(loop, kRate);
    platform::MemoryLog log;
    FluidSynthesizer synth(audio, log, {.soundFont = "/nonexistent/missing.sf2"});
    EXPECT_FALSE(synth.WaitUntilLoaded());
    EXPECT_TRUE(synth.Loaded());
    EXPECT_FALSE(synth.IsReady());
    synth.Start(std::make_shared<SynthScore>());
    audio.Render(1000);
    EXPECT_EQ(synth.Position(), 0);
    int reports = 0;
    for (const auto& line : log.lines)
        reports += line.message == "SoundFont could not be loaded: /nonexistent/missing.sf2";
    EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace midi
