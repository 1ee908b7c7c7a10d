#include "pitch/SongMelody.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "midi/MelodyChannel.h"
#include "midi/MidiFileReader.h"
#include "tests/support/SmfBuilder.h"

namespace {

// At 120 beats a minute and 480 ticks a beat, a beat is half a second. Channel 1 plays a tune
// of four beats with an intro of two before the words, which are sung on its last two beats
// over two lines; channel 2 holds a chord throughout.
midi::SongNotes Song() {
    SmfBuilder smf;
    auto& tune = smf.AddTrack();
    tune.Tempo(0, 500000);
    int notes[] = {60, 62, 64, 65};
    for (int i = 0; i < 4; ++i) {
        if (i >= 2)
            tune.Lyric(0, i == 2 ? "Hel" : "lo");
        tune.Note(0, 1, notes[i], 100).NoteOff(400, 1, notes[i]).Program(80, 1, 0);
    }
    tune.End();
    smf.AddTrack().Note(0, 2, 48, 80).NoteOff(4 * 480, 2, 48).End();
    const auto bytes = smf.Build();
    return midi::SongNotes::Of(midi::MidiFileReader(bytes).Read());
}

TEST(SongMelodyTest, TheMelodyChannelsNotesFromTheFirstWordOnAndWhenEachLineBegins) {
    const midi::SongNotes song = Song();
    const std::vector<std::int64_t> sung = {960, 1440};
    const std::vector<std::int64_t> lines = {960, 1440};
    const pitch::SongMelody melody = pitch::SongMelody::Of(song, sung, lines);
    ASSERT_EQ(melody.notes.size(), 2u);
    EXPECT_EQ(melody.notes[0].note, 64);
    EXPECT_DOUBLE_EQ(melody.notes[0].startSeconds, 1.0);
    EXPECT_NEAR(melody.notes[0].endSeconds, 1.0 + 400.0 / 960.0, 1e-9);
    EXPECT_EQ(melody.notes[1].note, 65);
    EXPECT_EQ(melody.lineStarts, (std::vector<double>{1.0, 1.5}));
}

TEST(SongMelodyTest, ASongWithoutWordsHasNoMelodyButKeepsItsLines) {
    const midi::SongNotes song = Song();
    const std::vector<std::int64_t> lines = {0};
    const pitch::SongMelody melody = pitch::SongMelody::Of(song, {}, lines);
    EXPECT_TRUE(melody.notes.empty());
    EXPECT_EQ(melody.lineStarts, (std::vector<double>{0.0}));
}

TEST(SongMelodyTest, LinesBeginAtTheFirstFragmentAndAtEachLineBreak) {
    // Lyric times are ticks + 11457; a line that is no fragment is skipped.
    const std::string text =
        "11457 Twin\n11937 kle\nnot a fragment\n12417 <b>lit\n12897 tle\n"
        "13377 <b>star\n";
    EXPECT_EQ(pitch::SongMelody::LineStartTicks(text), (std::vector<std::int64_t>{0, 960, 1920}));
    EXPECT_TRUE(pitch::SongMelody::LineStartTicks("").empty());
}

TEST(SongMelodyTest, APlayedMelodyMovesItsNotesByTheKeyAndStretchesItsTimesByTheTempo) {
    const pitch::SongMelody written{{{1.0, 1.5, 5}, {2.0, 3.0, 60}, {3.0, 3.5, 120}}, {0.5, 2.0}};
    const struct {
        midi::SongTuning tuning;
        std::vector<int> notes;
        double stretch;
    } cases[] = {
        {{}, {5, 60, 120}, 1.0},
        {{-6, 50}, {54, 114}, 2.0},  // the lowest note leaves the MIDI range
        {{8, 125}, {13, 68}, 0.8},   // the highest too
        {{-12, 150}, {48, 108}, 2.0 / 3.0},
    };
    for (const auto& c : cases) {
        const pitch::SongMelody played = written.Played(c.tuning);
        std::vector<int> notes;
        for (const pitch::MelodyNote& note : played.notes) {
            notes.push_back(note.note);
            const auto& source =
                *std::find_if(written.notes.begin(), written.notes.end(),
                              [&](const auto& n) { return n.note + c.tuning.key == note.note; });
            EXPECT_DOUBLE_EQ(note.startSeconds, source.startSeconds * c.stretch);
            EXPECT_DOUBLE_EQ(note.endSeconds, source.endSeconds * c.stretch);
        }
        EXPECT_EQ(notes, c.notes) << c.tuning.key;
        ASSERT_EQ(played.lineStarts.size(), 2u);
        EXPECT_DOUBLE_EQ(played.lineStarts[1], 2.0 * c.stretch);
    }
}

}  // namespace
