#include "midi/FluidSynthesizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "midi/MidiEvent.h"
#include "midi/MidiPlayer.h"
#include "platform/OfflineAudioEngine.h"
#include "platform/headless/MemoryLog.h"
#include "tests/support/SmfBuilder.h"
#include "tests/support/SoundMatch.h"

namespace midi {
namespace {

constexpr int kRate = 48000;
constexpr double kFrame = 1.0 / 60.0;

struct Fixture {
    platform::FrameLoop loop;
    platform::OfflineAudioEngine audio{loop, kRate};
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

// The synthesizer alone on the headless output, every rendered frame kept.
struct Recording {
    platform::FrameLoop loop;
    std::vector<float> out;
    platform::OfflineAudioEngine audio{loop, kRate, [this](const float* samples, int frames) {
                                           out.insert(out.end(), samples, samples + frames * 2);
                                       }};
    platform::MemoryLog log;
    FluidSynthesizer synth{audio, log, {}};

    std::int64_t Clock() { return audio.GetMixer().Clock(); }
    // Renders on in blocks of `block` frames until the clock reaches `frame`.
    void RenderTo(std::int64_t frame, int block) {
        while (Clock() < frame)
            audio.Render(static_cast<int>(std::min<std::int64_t>(block, frame - Clock())));
    }
    // `frames` stereo frames of the output from clock frame `from` on.
    std::vector<float> Frames(std::int64_t from, std::int64_t frames) const {
        return {out.begin() + from * 2, out.begin() + (from + frames) * 2};
    }
};

using Event = SynthScore::Event;

// Two instruments, notes off FluidSynth's 64-frame grid, a pitch bend and a level in the middle.
std::shared_ptr<SynthScore> Phrase() {
    auto score = std::make_shared<SynthScore>();
    score->events = {
        {0, command::kProgramChange, 0, 80},  {0, command::kProgramChange, 1, 24},
        {0, command::kNoteOn, 0, 60, 110},    {1000, command::kNoteOn, 1, 55, 100},
        {1500, command::kNoteOff, 0, 60, 0},  {2021, command::kPitchBend, 0, 0, 80},
        {3333, command::kNoteOn, 0, 67, 120}, {3400, command::kControlChange, 1, 7, 60},
        {6001, command::kNoteOff, 0, 67, 0},  {7000, command::kNoteOff, 1, 55, 0},
    };
    score->endSample = 7000;
    return score;
}
constexpr std::int64_t kHeard = 24000;  // the phrase and its last notes dying away

// From score sample `from` on, the phrase as it sounds without the notes begun before `from`,
// started at once on a synthesizer that has played nothing before.
std::vector<float> Reference(std::int64_t from) {
    auto score = Phrase();
    std::erase_if(score->events, [from](const Event& e) {
        return e.command == command::kNoteOn && e.sample < from;
    });
    Recording r;
    EXPECT_TRUE(r.synth.WaitUntilLoaded());
    r.synth.Start(std::move(score));
    r.RenderTo(kHeard, 800);
    EXPECT_EQ(r.synth.StartFrame(), 0);
    return r.Frames(from, kHeard - from);
}

// Whatever came before, and however the output splits its blocks, a score started at frame F
// sounds as it does started at once, from frame F on.
TEST(FluidSynthesizerTest, AScoreStartedAtAFrameSoundsAsStartedAtOnceShiftedToThatFrame) {
    struct Case {
        const char* name;
        bool afterASong;     // a song still rings when the score is asked for
        std::int64_t ahead;  // the start frame, from the clock when it is asked
        int block;           // frames the output renders at a time
    };
    const Case cases[] = {
        {"fresh, ahead by less than a block, off the 64-frame grid", false, 777, 800},
        {"after a song, at the frame the block begins", true, 0, 800},
        {"after a song, inside the block that takes it", true, 5, 333},
        {"several blocks ahead", true, 2 * 4096 + 63, 4096},
    };
    const std::vector<float> reference = Reference(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording r;
        ASSERT_TRUE(r.synth.WaitUntilLoaded());
        r.RenderTo(SoundMatch::kLags, c.block);
        if (c.afterASong) {
            r.synth.Start(Phrase());
            r.RenderTo(3500 + 17, c.block);
        }
        const std::int64_t start = r.Clock() + c.ahead;
        r.synth.StartAt(Phrase(), start);
        EXPECT_EQ(r.synth.StartFrame(), -1) << "not taken before the next block";
        r.RenderTo(start, c.block);
        EXPECT_EQ(r.synth.Position(), 0);
        r.RenderTo(start + kHeard + SoundMatch::kLags, c.block);
        EXPECT_EQ(r.synth.StartFrame(), start);
        EXPECT_EQ(r.synth.Position(), r.Clock() - start);
        const SoundMatch match = SoundMatch::Find(r.out, start, reference);
        EXPECT_EQ(match.lag, 0);
        EXPECT_GT(match.correlation, 0.99);
    }
}

// Started at a frame already rendered, the score plays from where it would be by now: its
// instruments, bend and levels set before then, but not the notes begun before.
TEST(FluidSynthesizerTest, AScoreStartedAtAFrameAlreadyRenderedStartsPartWay) {
    for (const std::int64_t late : {1, 900, 2100 + 37}) {
        SCOPED_TRACE(late);
        Recording r;
        ASSERT_TRUE(r.synth.WaitUntilLoaded());
        r.RenderTo(4000, 800);
        const std::int64_t taken = r.Clock();
        r.synth.StartAt(Phrase(), taken - late);
        r.RenderTo(taken + kHeard, 800);
        EXPECT_EQ(r.synth.StartFrame(), taken - late);
        EXPECT_EQ(r.synth.Position(), late + kHeard);
        const SoundMatch match = SoundMatch::Find(r.out, taken, Reference(late));
        EXPECT_EQ(match.lag, 0);
        EXPECT_GT(match.correlation, 0.99);
    }
}

// A tune on a flute (channel 0) over piano chords and a string bass (channels 1 and 2).
constexpr int kMelody = 0;
std::shared_ptr<SynthScore> Band(bool melody, bool rest) {
    auto score = std::make_shared<SynthScore>();
    score->events = {{0, command::kProgramChange, 0, 73},
                     {0, command::kProgramChange, 1, 0},
                     {0, command::kProgramChange, 2, 32}};
    const auto note = [&score](std::int64_t at, int channel, int key, int length) {
        score->events.push_back({at, command::kNoteOn, static_cast<std::uint8_t>(channel),
                                 static_cast<std::uint8_t>(key), 100});
        score->events.push_back({at + length, command::kNoteOff, static_cast<std::uint8_t>(channel),
                                 static_cast<std::uint8_t>(key), 0});
    };
    for (int i = 0; i < 6; ++i) {
        if (melody)
            note(i * 12000, 0, 72 + 2 * i, 10000);
        if (rest && i % 2 == 0) {
            note(i * 12000, 1, 60, 22000);
            note(i * 12000, 1, 64, 22000);
            note(i * 12000, 2, 36, 22000);
        }
    }
    std::stable_sort(score->events.begin(), score->events.end(),
                     [](const Event& a, const Event& b) { return a.sample < b.sample; });
    score->endSample = 72000;
    return score;
}

double Rms(const std::vector<float>& out) {
    double sum = 0.0;
    for (float sample : out)
        sum += static_cast<double>(sample) * sample;
    return std::sqrt(sum / static_cast<double>(out.size()));
}

double Decibels(double ratio) {
    return 20.0 * std::log10(ratio);
}

// The score rendered on a fresh synthesizer with the melody on channel 0 guided so.
std::vector<float> Guided(std::shared_ptr<SynthScore> score, GuideMode mode) {
    Recording r;
    EXPECT_TRUE(r.synth.WaitUntilLoaded());
    r.synth.SetGuide(kMelody, mode);
    r.synth.Start(std::move(score));
    r.RenderTo(80000, 512);
    return r.out;
}

// Louder: the melody alone gains 6 dB while the rest alone keeps its level. Off: the whole band
// sounds as the band without its melody.
TEST(FluidSynthesizerTest, TheGuideRaisesTheMelodySixDecibelsAgainstTheRestOrLeavesItOut) {
    const double melody = Rms(Guided(Band(true, false), GuideMode::AsWritten));
    const double melodyLouder = Rms(Guided(Band(true, false), GuideMode::Louder));
    const double rest = Rms(Guided(Band(false, true), GuideMode::AsWritten));
    const double restLouder = Rms(Guided(Band(false, true), GuideMode::Louder));
    ASSERT_GT(melody, 1e-3);
    ASSERT_GT(rest, 1e-3);
    std::printf("melody against the rest: %+.2f dB as written, %+.2f dB louder\n",
                Decibels(melody / rest), Decibels(melodyLouder / restLouder));
    EXPECT_NEAR(Decibels(melodyLouder / restLouder) - Decibels(melody / rest),
                FluidSynthesizer::kGuideDecibels, 0.2);
    EXPECT_NEAR(Decibels(restLouder / rest), 0.0, 0.2);

    const std::vector<float> off = Guided(Band(true, true), GuideMode::Off);
    const std::vector<float> band = Guided(Band(false, true), GuideMode::AsWritten);
    ASSERT_EQ(off.size(), band.size());
    double difference = 0.0;
    for (std::size_t i = 0; i < off.size(); ++i)
        difference = std::max(difference, static_cast<double>(std::abs(off[i] - band[i])));
    EXPECT_LT(difference, 1e-4);
}

// A melody held by the sustain pedal is let go when the guide turns it off in the middle of a
// note, and the next note sounds once it is back.
TEST(FluidSynthesizerTest, TheGuideTurnedOffMidNoteLeavesNothingSounding) {
    auto score = std::make_shared<SynthScore>();
    score->events = {
        {0, command::kProgramChange, 0, 19},   {0, command::kControlChange, 0, 64, 127},
        {0, command::kNoteOn, 0, 67, 100},     {60000, command::kNoteOff, 0, 67, 0},
        {72000, command::kNoteOn, 0, 69, 100}, {84000, command::kNoteOff, 0, 69, 0}};
    score->endSample = 96000;
    Recording r;
    ASSERT_TRUE(r.synth.WaitUntilLoaded());
    r.synth.SetGuide(kMelody, GuideMode::AsWritten);
    r.synth.Start(std::move(score));
    r.RenderTo(12000, 512);
    r.synth.SetGuide(kMelody, GuideMode::Off);
    r.RenderTo(48000, 512);
    r.synth.SetGuide(kMelody, GuideMode::Louder);
    r.RenderTo(84000, 512);
    const auto level = [&r](std::int64_t from, std::int64_t to) {
        return Rms(r.Frames(from, to - from));
    };
    // What is left after half a second is the reverb's tail.
    const double played = level(0, 12000);
    EXPECT_GT(played, 1e-3);
    EXPECT_LT(level(36000, 48000), 0.01 * played) << "the organ note still sounds";
    EXPECT_LT(level(60000, 72000), 0.001 * played);
    EXPECT_GT(level(72000, 84000), 0.5 * played);
}

TEST(FluidSynthesizerTest, ASoundFontThatCannotBeReadIsReportedOnceAndNothingPlays) {
    platform::FrameLoop loop;
    platform::OfflineAudioEngine audio(loop, kRate);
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
