#include "midi/MidiPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/CryptoHelper.h"
#include "core/SongResource.h"
#include "midi/FluidSynthesizer.h"
#include "platform/OfflineAudioEngine.h"
#include "platform/VoicePlayer.h"
#include "platform/headless/MemoryLog.h"
#include "tests/support/SmfBuilder.h"
#include "tests/support/SoundMatch.h"

namespace {

using core::CryptoHelper;
using core::SongResource;

}  // namespace

namespace midi {
namespace {

// At 48000 audio frames a second, one tick of the loop spans 48000 / 60 = 800 audio frames.
constexpr double kFrame = 1.0 / 60.0;
constexpr int kRate = 48000;

// Stands in for the synthesizer: the test decides when the SoundFont is in and how far the
// audio has got.
class FakeSynth : public Synthesizer {
public:
    bool IsReady() const override { return ready; }
    int SampleRate() const override { return kRate; }
    void Start(std::shared_ptr<const SynthScore> s) override {
        score = std::move(s);
        position = 0;
        ++starts;
        paused = false;
        startAt.reset();
    }
    void StartAt(std::shared_ptr<const SynthScore> s, std::int64_t frame) override {
        Start(std::move(s));
        startAt = frame;
    }
    void Stop() override {
        score.reset();
        ++stops;
    }
    void SetPaused(bool p) override { paused = p; }
    std::int64_t Position() const override { return position; }
    std::int64_t StartFrame() const override { return startFrame; }
    void SetVolume(float v) override { volume = v; }
    void SetGuide(std::optional<int> channel, GuideMode mode) override {
        guideChannel = channel;
        guide = mode;
    }

    bool ready = true;
    bool paused = false;
    std::int64_t position = 0;
    std::int64_t startFrame = -1;
    int starts = 0;
    int stops = 0;
    std::optional<std::int64_t> startAt;  // the frame of the last start, when it had one
    float volume = 1.0f;
    std::optional<int> guideChannel;
    GuideMode guide = GuideMode::AsWritten;
    std::shared_ptr<const SynthScore> score;
};

// At 120 beats per minute and 480 ticks a beat, 960 ticks last one second.
std::vector<std::uint8_t> Song(const std::string& firstWord) {
    SmfBuilder smf;
    // The numbers are deltas in ticks: "second" falls on 960 and the end on 960 + 960 = 1920, so
    // the song lasts two seconds. The other track ends earlier, at 480.
    smf.AddTrack().Tempo(0, 500000).Lyric(0, firstWord).Lyric(960, "second").End(960);
    smf.AddTrack().Program(0, 0, 0).Note(0, 0, 60, 100).NoteOff(480, 0, 60).End();
    return smf.Build();
}

struct Fixture {
    platform::FrameLoop loop;
    FakeSynth synth;
    platform::MemoryLog log;
    // The player is built from the three members above it, so it has to be declared after them.
    MidiPlayer player{loop, synth, log};
    std::vector<std::pair<std::int64_t, std::string>> heard;

    Fixture() {
        player.AddNotesHandler([this](std::span<const MidiEvent> events) {
            EXPECT_FALSE(events.empty());
            for (const auto& e : events)
                heard.emplace_back(e.tick, e.text);
        });
    }
    // Lets the audio run on by `seconds` and the frame loop follow.
    void Advance(double seconds) {
        // The position moves before the tick, because the tick is when the player looks at it.
        // Advance(0.0) is therefore useful: it raises the events at tick 0 without moving the
        // audio.
        synth.position += std::llround(seconds * kRate);
        loop.Tick(kFrame);
    }
};

TEST(MidiPlayerTest, RaisesEachEventWithItsTickOnceTheAudioHasPlayedIt) {
    Fixture f;
    f.player.Play(Song("first"));
    EXPECT_TRUE(f.player.IsPlaying());
    f.Advance(0.0);
    ASSERT_FALSE(f.heard.empty());
    EXPECT_EQ(f.heard.front(), std::make_pair(std::int64_t{0}, std::string("")));
    f.heard.clear();
    // One tick is 48000 / 960 = 50 audio frames. 0.999 s is 47952 frames, or tick 959.04, just
    // short of 960; the next 48 frames land exactly on 960, which already counts as played.
    f.Advance(0.999);
    for (const auto& [tick, text] : f.heard)
        EXPECT_LT(tick, 960);
    f.Advance(0.001);
    EXPECT_EQ(f.heard.back(), std::make_pair(std::int64_t{960}, std::string("second")));
    EXPECT_TRUE(f.player.IsPlaying());
    f.Advance(1.0);
    EXPECT_FALSE(f.player.IsPlaying());
    EXPECT_EQ(f.player.CurrentTick(), 1920);
}

// Each dropped request is told, so that whoever asked can be answered.
TEST(MidiPlayerTest, APlayRequestWhileTheSoundFontIsNotReadyIsDroppedAndTold) {
    Fixture f;
    int dropped = 0;
    f.player.OnPlayDropped([&] { ++dropped; });
    f.synth.ready = false;
    f.player.Play(Song("first"));
    f.player.PlayAt(Song("first"), 10);
    EXPECT_FALSE(f.player.IsPlaying());
    EXPECT_EQ(f.synth.starts, 0);
    EXPECT_EQ(dropped, 2);
    f.synth.ready = true;
    f.player.Play(Song("first"));
    EXPECT_TRUE(f.player.IsPlaying());
    EXPECT_EQ(f.synth.starts, 1);
    EXPECT_EQ(dropped, 2);
}

TEST(MidiPlayerTest, PlayWhilePausedResumesThePausedSong) {
    Fixture f;
    f.player.Play(Song("first"));
    f.Advance(0.5);
    f.player.Pause();
    EXPECT_TRUE(f.synth.paused);
    EXPECT_TRUE(f.player.IsPlaying());
    f.player.Play(Song("other"));
    EXPECT_FALSE(f.synth.paused);
    // Both songs have "second" at tick 960, so the word heard below cannot tell them apart. The
    // unchanged start count is what proves that the paused song went on.
    EXPECT_EQ(f.synth.starts, 1);
    f.Advance(0.5);
    EXPECT_EQ(f.heard.back().second, "second");
}

TEST(MidiPlayerTest, PlayWhilePlayingDoesNothing) {
    Fixture f;
    f.player.Play(Song("first"));
    f.player.Play(Song("other"));
    EXPECT_EQ(f.synth.starts, 1);
}

TEST(MidiPlayerTest, StopThenPlayInTheSameFramePlaysTheNewSongFromItsStart) {
    Fixture f;
    f.player.Play(Song("first"));
    f.Advance(0.5);
    f.player.Stop();
    EXPECT_FALSE(f.player.IsPlaying());
    f.player.Play(Song("other"));
    EXPECT_TRUE(f.player.IsPlaying());
    EXPECT_EQ(f.synth.starts, 2);
    f.heard.clear();
    // The old song stood at frame 24000. The new one has to be read from position 0, or its first
    // word would be missed.
    f.Advance(0.0);
    ASSERT_FALSE(f.heard.empty());
    bool sawFirstWord = false;
    for (const auto& [tick, text] : f.heard)
        sawFirstWord |= (tick == 0 && text == "other");
    EXPECT_TRUE(sawFirstWord);
}

TEST(MidiPlayerTest, AHandlerMayStopTheSongAndStartAnother) {
    Fixture f;
    // The handler runs for the second song's events too. Without this flag it would replace the
    // song again on each call, and the song would never reach its end.
    bool replaced = false;
    f.player.AddNotesHandler([&](std::span<const MidiEvent>) {
        if (replaced)
            return;
        replaced = true;
        f.player.Stop();
        f.player.Play(Song("other"));
    });
    f.player.Play(Song("first"));
    f.Advance(0.0);
    EXPECT_TRUE(f.player.IsPlaying());
    f.Advance(2.0);
    EXPECT_FALSE(f.player.IsPlaying());
}

TEST(MidiPlayerTest, ASongOfOnlyTextEventsRaisesThemAndEnds) {
    Fixture f;
    SmfBuilder smf;
    auto& track = smf.AddTrack();
    for (int i = 0; i < 5; ++i)
        track.Text(i == 0 ? 0 : 240, "word" + std::to_string(i));
    track.End();
    f.player.Play(smf.Build());
    EXPECT_TRUE(f.player.IsPlaying());
    f.Advance(2.0);
    EXPECT_FALSE(f.player.IsPlaying());
    std::vector<std::string> texts;
    for (const auto& [tick, text] : f.heard)
        texts.push_back(text);
    // The words fall on ticks 0 to 960, the last at one second under the default MIDI tempo. The
    // empty string at the end comes from the track's end event, which carries no text.
    EXPECT_EQ(texts, (std::vector<std::string>{"word0", "word1", "word2", "word3", "word4", ""}));
}

TEST(MidiPlayerTest, BytesThatAreNotMidiAreReportedAndNothingPlays) {
    const std::vector<std::uint8_t> notMidi{'n', 'o', 't', ' ', 'm', 'i', 'd', 'i'};
    // Both entry points have to refuse the bytes in the same way, so each gets a fresh fixture and
    // log.
    for (const bool atAFrame : {false, true}) {
        SCOPED_TRACE(atAFrame);
        Fixture f;
        if (atAFrame)
            f.player.PlayAt(notMidi, 1000);
        else
            f.player.Play(notMidi);
        EXPECT_FALSE(f.player.IsPlaying());
        EXPECT_EQ(f.player.SongStartFrame(), -1);
        EXPECT_TRUE(f.log.Contains(platform::LogLevel::Error, "song not played"));
    }
}

// The song's notes in ticks and seconds, across a tempo change: a note-on of velocity 0 ends a
// note, a stray note-off ends none, a second note-on of a sounding key ends the first, and a
// note never ended lasts to the song's last event.
TEST(MidiPlayerTest, KeepsTheNotesAndTempoMapOfTheSongLastStarted) {
    using Note = std::tuple<int, int, int, std::int64_t, std::int64_t, double, double>;
    SmfBuilder smf;
    smf.AddTrack().Tempo(0, 500000).Tempo(960, 1000000).End(1920);
    smf.AddTrack()
        .NoteOff(0, 0, 64)
        .Note(0, 0, 60, 100)
        .Note(480, 0, 60, 0)
        .Note(480, 0, 62, 90)
        .Note(480, 0, 62, 80)
        .NoteOff(480, 0, 62)
        .Note(0, 9, 36, 127)
        .End();
    const std::vector<Note> expected{
        {0, 60, 100, 0, 480, 0.0, 0.5},
        {0, 62, 90, 960, 1440, 1.0, 2.0},
        {0, 62, 80, 1440, 1920, 2.0, 3.0},
        {9, 36, 127, 1920, 2880, 3.0, 5.0},
    };
    const auto notes = [](const MidiPlayer& player) {
        std::vector<Note> out;
        for (const SongNotes::Note& n : player.LoadedNotes().Notes())
            out.emplace_back(n.channel, n.note, n.velocity, n.startTick, n.endTick, n.startSeconds,
                             n.endSeconds);
        return out;
    };
    Fixture f;
    EXPECT_TRUE(f.player.LoadedNotes().Notes().empty());
    f.player.Play(smf.Build());
    EXPECT_EQ(notes(f.player), expected);
    const TempoMap& tempo = f.player.LoadedNotes().Tempo();
    EXPECT_DOUBLE_EQ(tempo.SecondsAt(1680), 2.5);
    EXPECT_DOUBLE_EQ(tempo.TickAt(2.5), 1680.0);
    EXPECT_DOUBLE_EQ(tempo.TickAt(0.25), 240.0);
    // The song that ended, or was stopped, keeps its notes until another is started.
    f.Advance(5.0);
    EXPECT_FALSE(f.player.IsPlaying());
    f.player.Stop();
    EXPECT_EQ(notes(f.player), expected);
    f.player.Play(Song("first"));
    EXPECT_EQ(notes(f.player), (std::vector<Note>{{0, 60, 100, 0, 480, 0.0, 0.5}}));
    f.player.Stop();
    f.player.Play(std::vector<std::uint8_t>{'n', 'o', 't'});
    EXPECT_TRUE(f.player.LoadedNotes().Notes().empty());
}

// PlayAt plays the song from its beginning whatever played, paused or not, at the frame asked;
// the song's start frame is the synthesizer's while the song plays.
TEST(MidiPlayerTest, PlayAtRestartsFromTheBeginningAtTheFrameAndReportsItWhileTheSongPlays) {
    Fixture f;
    f.synth.ready = false;
    f.player.PlayAt(Song("early"), 10);
    EXPECT_FALSE(f.player.IsPlaying());
    EXPECT_EQ(f.synth.starts, 0);
    f.synth.ready = true;

    f.player.Play(Song("first"));
    f.Advance(0.5);
    f.player.Pause();
    f.player.PlayAt(Song("other"), 48000);
    EXPECT_TRUE(f.player.IsPlaying());
    EXPECT_FALSE(f.player.IsPaused());
    EXPECT_EQ(f.synth.starts, 2);
    EXPECT_EQ(f.synth.startAt, std::optional<std::int64_t>(48000));
    EXPECT_EQ(f.player.SongStartFrame(), -1);
    f.synth.startFrame = 48000;
    EXPECT_EQ(f.player.SongStartFrame(), 48000);

    // Lyrics follow the song's own position, from its first word.
    f.heard.clear();
    const auto words = [&f] {
        std::vector<std::string> texts;
        for (const auto& [tick, text] : f.heard) {
            if (!text.empty())
                texts.push_back(text);
        }
        return texts;
    };
    f.Advance(0.0);
    f.Advance(0.999);
    EXPECT_EQ(words(), std::vector<std::string>{"other"});
    f.Advance(0.001);
    EXPECT_EQ(words(), (std::vector<std::string>{"other", "second"}));
    f.Advance(1.0);
    EXPECT_FALSE(f.player.IsPlaying());
    // The fake still holds 48000 here, so -1 has to come from the player, which reports a start
    // frame just while a song plays. The same goes for the Stop below.
    EXPECT_EQ(f.player.SongStartFrame(), -1);

    f.player.PlayAt(Song("again"), 96000);
    f.player.Stop();
    EXPECT_EQ(f.player.SongStartFrame(), -1);
}

class OneSongStore : public platform::ResourceStore {
public:
    std::optional<std::string> LoadText(std::string_view) const override { return std::nullopt; }
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view name) const override {
        if (name != "Midis/Own.mid")
            return std::nullopt;
        // The song is stored encrypted, so the test passes only if SongResource::Bytes undoes
        // exactly this step before the player parses the bytes.
        return CryptoHelper::EncryptToBytes(Song("own"));
    }
};

TEST(MidiPlayerTest, WithoutBytesItPlaysItsOwnScrambledSongIfItHasOne) {
    Fixture f;
    f.player.Play(std::nullopt);
    EXPECT_FALSE(f.player.IsPlaying());
    OneSongStore store;
    // The app's wiring hands the player its own song unscrambled from the store.
    f.player.SetOwnSong([&store] { return SongResource::Bytes(store, "Midis/Own.mid"); });
    // An empty vector counts as no bytes, just like nullopt above, and leads to the player's own
    // song instead of a parse error.
    f.player.Play(std::vector<std::uint8_t>{});
    EXPECT_TRUE(f.player.IsPlaying());
    f.Advance(0.0);
    bool sawOwn = false;
    for (const auto& [tick, text] : f.heard)
        sawOwn |= text == "own";
    EXPECT_TRUE(sawOwn);
}

// The player tells the synthesizer the melody channel of each song it starts, found from its
// words, with the guide chosen; the choice holds from song to song and changes mid-song.
TEST(MidiPlayerTest, TheGuideReachesTheSynthesizerWithEachSongsMelodyChannel) {
    SmfBuilder sung;
    sung.AddTrack().Tempo(0, 500000).Lyric(0, "one").Lyric(480, "two").Lyric(480, "three").End();
    sung.AddTrack().Note(0, 1, 48, 90).Note(960, 1, 50, 90).End();
    sung.AddTrack().Note(0, 3, 72, 90).Note(480, 3, 74, 90).Note(480, 3, 76, 90).End();
    SmfBuilder unsung;
    unsung.AddTrack().Note(0, 3, 72, 90).NoteOff(480, 3, 72).End();

    Fixture f;
    f.player.SetGuide(GuideMode::Louder);
    EXPECT_EQ(f.synth.guide, GuideMode::Louder);
    f.player.Play(sung.Build());
    EXPECT_EQ(f.player.MelodyChannel(), 3);
    EXPECT_EQ(f.synth.guideChannel, 3);
    EXPECT_EQ(f.synth.guide, GuideMode::Louder);
    f.Advance(0.3);
    f.player.SetGuide(GuideMode::Off);
    EXPECT_EQ(f.synth.guideChannel, 3);
    EXPECT_EQ(f.synth.guide, GuideMode::Off);

    f.player.Stop();
    f.player.Play(unsung.Build());
    EXPECT_EQ(f.player.MelodyChannel(), std::nullopt);
    EXPECT_EQ(f.synth.guideChannel, std::nullopt);
    EXPECT_EQ(f.player.Guide(), GuideMode::Off);
}

TEST(MidiPlayerTest, VolumeOutsideZeroToOneIsRefusedWithAWarning) {
    Fixture f;
    f.player.SetVolume(0.4f);
    // NaN compares false with everything, so a check written as "below 0 or above 1" would let it
    // through. A refused value changes neither the player's volume nor the synthesizer's.
    for (float wrong : {-0.1f, 1.01f, NAN}) {
        f.player.SetVolume(wrong);
        EXPECT_FLOAT_EQ(f.player.Volume(), 0.4f);
    }
    EXPECT_FLOAT_EQ(f.synth.volume, 0.4f);
    EXPECT_TRUE(f.log.Contains(platform::LogLevel::Warning, "refused"));
}

// With the real synthesizer, a note starts at its own sample, not at the frame that passes it.
TEST(MidiPlayerTest, NotesReachTheSynthesizerAtTheirSampleNotAtFrameBoundaries) {
    platform::FrameLoop loop;
    std::vector<float> rendered;
    platform::OfflineAudioEngine audio(loop, kRate, [&](const float* samples, int frames) {
        rendered.insert(rendered.end(), samples, samples + frames * 2);
    });
    platform::MemoryLog log;
    FluidSynthesizer synth(audio, log, {});
    ASSERT_TRUE(synth.WaitUntilLoaded());
    MidiPlayer player(loop, synth, log);

    // 1000 ticks a second; the note falls between two frames of the loop.
    SmfBuilder smf(1, 500);
    smf.AddTrack()
        .Tempo(0, 500000)
        .Program(0, 0, 80)
        .Note(257, 0, 72, 127)
        .NoteOff(300, 0, 72)
        .End(100);
    player.Play(smf.Build());
    while (player.IsPlaying())
        loop.Tick(kFrame);

    const std::int64_t expected = std::llround(0.257 * kRate);
    std::int64_t onset = -1;
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        if (std::fabs(rendered[i]) > 1e-4f) {
            onset = static_cast<std::int64_t>(i / 2);
            break;
        }
    }
    ASSERT_GE(onset, 0);
    EXPECT_GE(onset, expected - 64);
    EXPECT_LE(onset, expected + 128);
}

// The real synthesizer on the headless output, every rendered frame kept.
struct Mix {
    platform::FrameLoop loop;
    std::vector<float> out;
    platform::OfflineAudioEngine audio{loop, kRate, [this](const float* samples, int frames) {
                                           out.insert(out.end(), samples, samples + frames * 2);
                                       }};
    platform::MemoryLog log;
    FluidSynthesizer synth{audio, log, {}};
    MidiPlayer player{loop, synth, log};

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            loop.Tick(kFrame);
    }
};

// Its first note on the first sample; it stays below half of full scale.
std::vector<std::uint8_t> Accompaniment() {
    SmfBuilder smf;
    smf.AddTrack()
        .Tempo(0, 500000)
        .Program(0, 0, 0)
        .Note(0, 0, 60, 110)
        .Note(120, 0, 64, 100)
        .NoteOff(360, 0, 60)
        .NoteOff(0, 0, 64)
        .End(240);
    return smf.Build();
}

// A voice started k frames after the song's start frame is heard k frames after the song's first
// sample: the take is one full-scale frame, the loudest of the mix; the song is found by its
// sound, against the song started at once.
TEST(MidiPlayerTest, ASongAndAVoiceStartedOnTheMixersClockAreHeardAsFarApartAsAsked) {
    constexpr int kFrames = 90;  // the song and its notes dying away
    Mix reference;
    ASSERT_TRUE(reference.synth.WaitUntilLoaded());
    reference.player.Play(Accompaniment());
    reference.Frames(kFrames);
    // The last 4000 frames are left off so that the pattern fits into the later mixes. With a
    // start at 3400, a pattern of 72000 - 4000 = 68000 frames ends at 71400, inside the 94 * 800 =
    // 75200 rendered; the full 72000 would run past the end.
    const std::int64_t heard = reference.audio.RenderedFrames() - 4000;
    const std::vector<float> song(reference.out.begin(), reference.out.begin() + heard * 2);

    auto impulse = std::make_shared<platform::VoicePlayer::Take>();
    impulse->sampleRate = kRate;
    impulse->samples = {1.0f};
    // Covers the same frame, the next one, a voice that comes before the song, and 1607 frames,
    // which is more than two loop ticks and off their boundaries.
    for (const std::int64_t k : {0, 1, 333, -50, 2 * 800 + 7}) {
        SCOPED_TRACE(k);
        Mix m;
        ASSERT_TRUE(m.synth.WaitUntilLoaded());
        m.Frames(3);
        // The voice joins a mix that has been rendering for a while.
        platform::VoicePlayer voice(m.audio);
        std::string error;
        ASSERT_TRUE(voice.SetTake(impulse, error)) << error;
        // The lead of 1000 frames keeps both starts in the future when they are requested, even
        // for k = -50, where the voice is still 950 frames ahead.
        const std::int64_t start = m.audio.GetMixer().Clock() + 1000;
        m.player.PlayAt(Accompaniment(), start);
        voice.StartAt(start + k);
        EXPECT_EQ(m.player.SongStartFrame(), -1) << "the audio has not taken the song yet";
        m.Frames(1);
        EXPECT_EQ(m.player.SongStartFrame(), start);
        m.Frames(kFrames);

        // Searches the left channel for the largest magnitude. The song stays below 0.5, so the
        // full-scale sample remains above 0.5 even where the song pulls the other way, and no
        // other frame can win.
        std::int64_t voiceFrame = 0;
        for (std::size_t i = 0; i < m.out.size(); i += 2) {
            if (std::fabs(m.out[i]) > std::fabs(m.out[voiceFrame * 2]))
                voiceFrame = static_cast<std::int64_t>(i / 2);
        }
        // Without the voice's frame, what is left is the song.
        m.out[voiceFrame * 2] -= 1.0f;
        m.out[voiceFrame * 2 + 1] -= 1.0f;
        const SoundMatch match = SoundMatch::Find(m.out, start, song);
        EXPECT_GT(match.correlation, 0.99);
        EXPECT_EQ(match.lag, 0);
        // With start at 3400, lag 0 and k = 333, the voice has to be at frame 3733.
        EXPECT_EQ(voiceFrame - (start + match.lag), k);
    }
}

}  // namespace
}  // namespace midi
