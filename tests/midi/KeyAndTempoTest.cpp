// A song played in another key or at another tempo, on the real synthesizer, against the same
// song with its notes or its tempo rewritten.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/LyricsManager.h"
#include "midi/FluidSynthesizer.h"
#include "midi/MidiPlayer.h"
#include "platform/OfflineAudioEngine.h"
#include "platform/headless/MemoryLog.h"
#include "platform/headless/ui/HeadlessElement.h"
#include "tests/support/SmfBuilder.h"
#include "tests/support/SoundMatch.h"

namespace midi {
namespace {

constexpr int kRate = 48000;
constexpr double kFrame = 1.0 / 60.0;
constexpr std::uint32_t kQuarter = 500000;  // 120 beats a minute: 960 ticks a second

// An event the player raised and the mixer frame it was raised at.
struct Raised {
    std::int64_t tick;
    std::uint8_t command;
    std::uint8_t data1;
    std::int64_t frame;
    bool operator==(const Raised&) const = default;
};

// The player on the synthesizer on the headless output, every frame and event kept.
struct Rig {
    platform::FrameLoop loop;
    std::vector<float> out;
    platform::OfflineAudioEngine audio{loop, kRate, [this](const float* samples, int frames) {
                                           out.insert(out.end(), samples, samples + frames * 2);
                                       }};
    platform::MemoryLog log;
    FluidSynthesizer synth{audio, log, {}};
    MidiPlayer player{loop, synth, log};
    std::vector<Raised> raised;

    Rig() {
        EXPECT_TRUE(synth.WaitUntilLoaded());
        player.AddNotesHandler([this](std::span<const MidiEvent> events) {
            for (const MidiEvent& e : events)
                raised.push_back({e.tick, e.command, e.data1, audio.GetMixer().Clock()});
        });
    }
    std::int64_t Clock() { return audio.GetMixer().Clock(); }
    // Plays to the end in steps of `step` seconds, calling `during` before each, then lets the
    // last notes die away.
    void PlayToTheEnd(
        const std::vector<std::uint8_t>& song, double step,
        const std::function<void()>& during = [] {}) {
        player.Play(song);
        while (player.IsPlaying()) {
            during();
            loop.Tick(step);
        }
        audio.Render(kRate / 2);
    }
};

// A phrase on two instruments and the drums, its melody notes moved by `shift` semitones (not
// the drums', channel 10), the notes that would leave the MIDI range left out: what the key
// does, written into the file.
std::vector<std::uint8_t> Phrase(int shift, std::uint32_t quarter = kQuarter) {
    SmfBuilder smf;
    smf.AddTrack().Tempo(0, quarter).Lyric(0, "one").Lyric(700, "two").Lyric(500, "three").End(300);
    auto& track = smf.AddTrack();
    track.Program(0, 0, 0).Program(0, 1, 33);
    const auto note = [&](std::uint32_t delta, int channel, int key, int length) {
        const int pitch = channel == 9 ? key : key + shift;
        if (pitch < 0 || pitch > 127) {
            track.Text(delta, "").Text(static_cast<std::uint32_t>(length), "");
            return;
        }
        track.Note(delta, channel, pitch, 100)
            .NoteOff(static_cast<std::uint32_t>(length), channel, pitch);
    };
    note(0, 0, 60, 300);
    note(17, 1, 40, 250);
    note(0, 9, 38, 100);
    note(113, 0, 118, 200);  // above the range at +12
    note(0, 0, 5, 200);      // below it at -12
    note(0, 0, 67, 333);
    note(0, 9, 42, 50);
    track.End();
    return smf.Build();
}

// The ticks raised, in order, whatever the frames.
std::vector<std::int64_t> Ticks(const std::vector<Raised>& raised) {
    std::vector<std::int64_t> ticks;
    for (const Raised& r : raised)
        ticks.push_back(r.tick);
    return ticks;
}

TEST(KeyAndTempoTest, AKeySoundsAsTheSongWithItsNotesRewrittenAndReportsTheFilesTicks) {
    Rig asWritten;
    asWritten.PlayToTheEnd(Phrase(0), kFrame);
    for (const int key : {-12, -5, 7, 12}) {
        SCOPED_TRACE(key);
        Rig rewritten;
        rewritten.PlayToTheEnd(Phrase(key), kFrame);
        Rig played;
        played.player.SetKey(key);
        played.PlayToTheEnd(Phrase(0), kFrame);

        EXPECT_EQ(Ticks(played.raised), Ticks(asWritten.raised));
        ASSERT_EQ(played.out.size(), rewritten.out.size());
        const std::vector<float> sound(rewritten.out.begin() + SoundMatch::kLags * 2,
                                       rewritten.out.end() - SoundMatch::kLags * 2);
        const SoundMatch match = SoundMatch::Find(played.out, SoundMatch::kLags, sound);
        EXPECT_EQ(match.lag, 0);
        EXPECT_GT(match.correlation, 0.99);
    }
}

// Refused values leave the tuning as it was.
TEST(KeyAndTempoTest, KeysAndTemposOutsideTheirStepsAreRefused) {
    Rig rig;
    rig.player.SetKey(3);
    rig.player.SetTempoPercent(85);
    for (const int key : {-13, 13})
        rig.player.SetKey(key);
    for (const int tempo : {45, 155, 87, 0})
        rig.player.SetTempoPercent(tempo);
    EXPECT_EQ(rig.player.Tuning().key, 3);
    EXPECT_EQ(rig.player.Tuning().tempoPercent, 85);
    int refusals = 0;
    for (const auto& line : rig.log.lines)
        refusals += line.level == platform::LogLevel::Warning;
    EXPECT_EQ(refusals, 6);
}

// An organ chord holds as long as its keys are down: released at other pitches than it sounds
// at, it would sound on for ever. Its release dies away within a second.
TEST(KeyAndTempoTest, AKeyChangeWhileAChordSoundsReleasesItAtItsOwnPitchAndStartsNothingNew) {
    SmfBuilder smf;
    smf.AddTrack().Tempo(0, kQuarter).End();
    auto& track = smf.AddTrack();
    track.Program(0, 0, 19).Note(0, 0, 60, 100).Note(0, 0, 64, 100).Note(0, 0, 67, 100);
    track.NoteOff(3840, 0, 60).NoteOff(0, 0, 64).NoteOff(0, 0, 67);  // at 4 s
    track.Note(1920, 0, 60, 100).NoteOff(480, 0, 60).End(1920);      // at 6 s, for 0.5 s
    Rig rig;
    rig.player.Play(smf.Build());
    const auto playTo = [&](double seconds) {
        while (rig.Clock() < std::llround(seconds * kRate))
            rig.loop.Tick(kFrame);
    };
    playTo(0.5);
    const int chord = rig.synth.ActiveVoices();
    ASSERT_GT(chord, 0);
    for (const int key : {3, -2}) {
        SCOPED_TRACE(key);
        rig.player.SetKey(key);
        rig.loop.Tick(kFrame);
        EXPECT_LE(rig.synth.ActiveVoices(), chord) << "no note starts at the new pitch";
    }
    playTo(1.6);
    EXPECT_EQ(rig.synth.ActiveVoices(), 0) << "released at the key change";
    playTo(5.9);
    EXPECT_EQ(rig.synth.ActiveVoices(), 0) << "the note-offs release nothing else";
    playTo(6.2);
    EXPECT_GT(rig.synth.ActiveVoices(), 0) << "the next note-on sounds";
    playTo(7.6);
    EXPECT_EQ(rig.synth.ActiveVoices(), 0) << "and its note-off ends it";
}

// Each event at the frame its time scaled by the tempo falls on, within one sample, whether the
// tempo was chosen before the song or changed while it played (when the song goes on from where
// it had got). The player is ticked one frame at a time, so it raises each event at the frame
// the synthesizer played it.
TEST(KeyAndTempoTest, ATempoPlaysEachEventAtItsTimeScaledWithinOneSample) {
    struct Case {
        const char* name;
        int before;           // tempo from the start
        int after;            // and from `change` on
        std::int64_t change;  // mixer frame of the change
    };
    const Case cases[] = {
        {"half speed", 50, 50, 0},
        {"four fifths", 80, 80, 0},
        {"one and a half", 150, 150, 0},
        {"slowed down mid-song", 100, 50, 30011},
        {"sped up mid-note", 55, 145, 20000},
    };
    const auto song = Phrase(0);
    Rig asWritten;
    asWritten.PlayToTheEnd(song, kFrame);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.player.SetTempoPercent(c.before);
        rig.PlayToTheEnd(song, 1.0 / kRate, [&] {
            if (rig.Clock() == c.change)
                rig.player.SetTempoPercent(c.after);
        });
        ASSERT_EQ(Ticks(rig.raised), Ticks(asWritten.raised));
        const double changeSeconds = static_cast<double>(c.change) / kRate;
        for (std::size_t i = 0; i < rig.raised.size(); ++i) {
            const double seconds = static_cast<double>(asWritten.raised[i].tick) / 960.0;
            const double before = seconds * 100.0 / c.before;
            const double expected =
                before <= changeSeconds
                    ? before
                    : changeSeconds +
                          (seconds - changeSeconds * c.before / 100.0) * 100.0 / c.after;
            EXPECT_NEAR(static_cast<double>(rig.raised[i].frame), expected * kRate, 1.0)
                << "event " << i << " at tick " << rig.raised[i].tick;
        }
    }
}

// A take's song starts on a frame of the mixer's clock (ahead of the clock, or already rendered
// when the audio takes it): at 80 % the song's first sample is still on that frame, and each
// event falls on that frame plus its time scaled by the tempo, so a voice sung to it lines up.
TEST(KeyAndTempoTest, ASongStartedOnAFrameAtATempoKeepsThatFrameAndItsScaledTimes) {
    const auto song = Phrase(0);
    Rig asWritten;
    asWritten.PlayToTheEnd(song, kFrame);
    for (const std::int64_t ahead : {std::int64_t{12345}, std::int64_t{-3000}}) {
        SCOPED_TRACE(ahead);
        Rig rig;
        rig.audio.Render(4000);
        const std::int64_t start = rig.Clock() + ahead;
        rig.player.SetTempoPercent(80);
        rig.player.PlayAt(song, start);
        while (rig.player.IsPlaying())
            rig.loop.Tick(1.0 / kRate);
        EXPECT_EQ(rig.synth.StartFrame(), start);
        ASSERT_EQ(Ticks(rig.raised), Ticks(asWritten.raised));
        for (std::size_t i = 0; i < rig.raised.size(); ++i) {
            const double expected =
                static_cast<double>(start) +
                static_cast<double>(asWritten.raised[i].tick) / 960.0 * 100.0 / 80.0 * kRate;
            // Events due before the audio took the song are raised as it takes it, and those of
            // its first sample while it waits for it.
            if (expected > 4000.0 + 1.0 && asWritten.raised[i].tick > 0) {
                EXPECT_NEAR(static_cast<double>(rig.raised[i].frame), expected, 1.0) << i;
            }
        }
    }
}

// At a tempo the song sounds as the same song with its tempo rewritten in the file.
TEST(KeyAndTempoTest, ATempoSoundsAsTheSongWithItsTempoRewritten) {
    for (const int tempo : {50, 150}) {
        SCOPED_TRACE(tempo);
        Rig rewritten;
        rewritten.PlayToTheEnd(Phrase(0, kQuarter * 100 / tempo), kFrame);
        Rig played;
        played.player.SetTempoPercent(tempo);
        played.PlayToTheEnd(Phrase(0), kFrame);
        const std::size_t frames = std::min(played.out.size(), rewritten.out.size()) / 2;
        const std::vector<float> sound(rewritten.out.begin() + SoundMatch::kLags * 2,
                                       rewritten.out.begin() + (frames - SoundMatch::kLags) * 2);
        const SoundMatch match = SoundMatch::Find(played.out, SoundMatch::kLags, sound);
        EXPECT_EQ(match.lag, 0);
        EXPECT_GT(match.correlation, 0.99);
    }
}

// No resources: the lyric window gets its text straight from the test.
class NoResources : public platform::ResourceStore {
public:
    std::optional<std::string> LoadText(std::string_view) const override { return std::nullopt; }
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view) const override {
        return std::nullopt;
    }
};

// The lyric window follows the tempo: each line lights up in the frame its lyric's time, scaled
// by the tempo, falls in, as the player raises the lyric and the controller reports it.
TEST(KeyAndTempoTest, TheLyricWindowLightsEachWordInTheFrameItsScaledTimeFallsIn) {
    // Lyrics at 0.5 s, 1.23 s and 2 s of the song's own time.
    const std::int64_t ticks[] = {480, 1181, 1920};
    SmfBuilder smf;
    smf.AddTrack()
        .Tempo(0, kQuarter)
        .Lyric(480, "one ")
        .Lyric(701, "two ")
        .Lyric(739, "three")
        .End(480);
    std::string lyricText;
    for (const std::int64_t tick : ticks) {
        lyricText += std::to_string(tick + core::LyricsManager::kLyricTimeOffset) + " w" +
                     std::to_string(tick) + " \n";
    }
    std::optional<int> delay;  // frames from the frame a time falls in to the window's change
    for (const int tempo : {100, 50, 150}) {
        SCOPED_TRACE(tempo);
        Rig rig;
        NoResources resources;
        platform::ui::HeadlessElement window;
        core::LyricsManager lyrics(
            rig.loop, resources, [] { return "#FF0000"; }, window);
        lyrics.Init(lyricText);
        rig.player.AddNotesHandler([&](std::span<const MidiEvent> events) {
            for (const MidiEvent& e : events) {
                if (e.metaType == meta::kLyric)
                    lyrics.timePosition = e.tick + core::LyricsManager::kLyricTimeOffset;
            }
        });
        rig.player.SetTempoPercent(tempo);
        rig.player.Play(smf.Build());
        std::vector<int> changes;
        std::string shown = window.Text();
        for (int frame = 1; rig.player.IsPlaying(); ++frame) {
            rig.loop.Tick(kFrame);
            if (window.Text() != shown)
                changes.push_back(frame);
            shown = window.Text();
        }
        ASSERT_EQ(changes.size(), std::size(ticks));
        for (std::size_t i = 0; i < changes.size(); ++i) {
            // The frame whose end first passes the lyric's time at this tempo.
            const double seconds = static_cast<double>(ticks[i]) / 960.0 * 100.0 / tempo;
            const int fallsIn = static_cast<int>(std::ceil(seconds / kFrame - 1e-9));
            if (!delay)
                delay = changes[i] - fallsIn;
            EXPECT_EQ(changes[i], fallsIn + *delay) << "lyric " << i;
        }
    }
    EXPECT_LE(*delay, 1);
}

}  // namespace
}  // namespace midi
