/*
 * Scores synthetic takes against a melody and checks the total and the figure of each line. The
 * usual path is melody to Voice, which sings it with a chosen fault, then PitchTracker::Track for
 * the points, then TakeScore::Of with a time correction in seconds. Some tests use the opening
 * notes of a shipped MIDI file, others a few notes written by hand so that the expected share can
 * be worked out. A missing figure and a figure of 0 are kept apart throughout.
 */
#include "pitch/TakeScore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

#include "midi/MidiFileReader.h"
#include "midi/SongNotes.h"
#include "tests/pitch/SyntheticVoice.h"

namespace {

using pitch::MelodyNote;
using pitch::PitchTracker;
using pitch::TakeScore;
using synthetic::Wave;

constexpr int kRate = 48000;
// The song's first sung notes, over this many seconds, and a voice going on a little after them
// for voices sung late.
constexpr double kSeconds = 6.0;
constexpr double kVoiceSeconds = kSeconds + 0.5;

// The melody of a shipped song, which its arranger writes on channel 0: its first notes, moved
// to start half a second into the take.
std::vector<MelodyNote> ShippedMelody() {
    const std::filesystem::path file = std::filesystem::path(KARAOKE_SHIPPED_SONGS_DIR) /
                                       "Twinkle Twinkle Little Star - Jane Taylor.mid";
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const midi::SongNotes song = midi::SongNotes::Of(midi::MidiFileReader(bytes).Read());
    std::vector<MelodyNote> melody;
    double shift = 0.0;
    for (const auto& n : song.Notes()) {
        if (n.channel != 0)
            continue;
        // The shift is fixed by the first note kept and applied to all the others: a first note at
        // 2.0 s gives -1.5, so it lands at 0.5 s.
        if (melody.empty())
            shift = 0.5 - n.startSeconds;
        // Ends the melody at the first note that would run past kSeconds, so a voice of that
        // length covers all the notes returned.
        if (n.endSeconds + shift > kSeconds)
            break;
        melody.push_back({n.startSeconds + shift, n.endSeconds + shift, n.note});
    }
    return melody;
}

TEST(TakeScoreTest, SyntheticVoicesOfTheSongsMelodyScoreAsTheirPitchDeserves) {
    const std::vector<MelodyNote> melody = ShippedMelody();
    // Guards against a melody too short to tell the cases below apart.
    ASSERT_GE(melody.size(), 8u);
    // A positive `late` delays the voice: with 0.2, a note written at 0.5 s is sung at 0.7 s. A
    // negative one sings early, and the half second before the first note leaves room for that.
    const auto sing = [&](double semitones, double late = 0.0) {
        return synthetic::Voice(kVoiceSeconds, kRate, Wave::Sung, [&, semitones, late](double t) {
            return synthetic::MelodyAt(melody, t - late, semitones);
        });
    };
    const auto vibrato = synthetic::Voice(kSeconds, kRate, Wave::Sung, [&](double t) {
        const double note = synthetic::MelodyAt(melody, t);
        // Rests must stay exactly 0, which Voice takes as silence; adding the swing there would
        // sound a very low tone between the notes.
        return note > 0.0 ? note + 0.4 * std::sin(2.0 * std::numbers::pi * 5.5 * t) : 0.0;
    });
    // The cases at 30 and 70 cents lie on either side of the tolerance, and the octave below
    // counts as in tune. The correction has the sign of the lateness: 0.2 for a voice 0.2 s late.
    const struct {
        const char* name;
        std::vector<float> voice;
        double correction;
        double expected;
    } cases[] = {
        {"on the notes", sing(0.0), 0.0, 100.0},
        {"30 cents sharp", sing(0.3), 0.0, 100.0},
        {"70 cents sharp", sing(0.7), 0.0, 0.0},
        {"30 cents flat", sing(-0.3), 0.0, 100.0},
        {"an octave below", sing(-12.0), 0.0, 100.0},
        {"vibrato of 40 cents at 5.5 Hz", vibrato, 0.0, 100.0},
        {"silence", std::vector<float>(kSeconds * kRate, 0.0f), 0.0, 0.0},
        {"white noise", synthetic::WhiteNoise(kSeconds, kRate, 0.3f), 0.0, 0.0},
        {"0.2 s late, corrected", sing(0.0, 0.2), 0.2, 100.0},
        {"0.2 s early, corrected", sing(0.0, -0.2), -0.2, 100.0},
    };
    for (const auto& c : cases) {
        const auto points = PitchTracker::Track(c.voice, kRate);
        const TakeScore score = TakeScore::Of(melody, {}, points, c.correction);
        ASSERT_TRUE(score.total.has_value()) << c.name;
        EXPECT_NEAR(*score.total, c.expected, 2.0) << c.name;
    }
}

TEST(TakeScoreTest, ATakeOutOfTimeScoresLowUntilItsCorrectionPutsItBackOnTheMusic) {
    const std::vector<MelodyNote> melody = ShippedMelody();
    const auto late = synthetic::Voice(kVoiceSeconds, kRate, Wave::Sung, [&](double t) {
        return synthetic::MelodyAt(melody, t - 0.3);
    });
    // The points are tracked once and scored three times, since the correction enters only at
    // scoring.
    const auto points = PitchTracker::Track(late, kRate);
    const double uncorrected = *TakeScore::Of(melody, {}, points, 0.0).total;
    // Correcting 0.3 s the wrong way leaves the voice 0.6 s from the music, so it must score lower
    // still.
    const double wrongWay = *TakeScore::Of(melody, {}, points, -0.3).total;
    EXPECT_LT(uncorrected, 75.0);
    EXPECT_LT(wrongWay, uncorrected);
    EXPECT_NEAR(*TakeScore::Of(melody, {}, points, 0.3).total, 100.0, 2.0);
}

TEST(TakeScoreTest, EachLineOfTheWordsHasTheFigureOfItsOwnNotes) {
    // Three lines: sung in tune, not sung, and a line that starts after every note.
    const std::vector<MelodyNote> melody = {{0.0, 0.5, 60}, {0.6, 1.0, 62}, {1.2, 2.0, 64}};
    // The first line takes the notes at 0.0 and 0.6, the second the one at 1.2, and the third has
    // none, so it gets no figure rather than 0.
    const std::vector<double> lineStarts = {0.0, 1.1, 5.0};
    const auto voice = synthetic::Voice(2.5, kRate, Wave::Sung, [&](double t) {
        return t < 1.1 ? synthetic::MelodyAt(melody, t) : 0.0;
    });
    // The total weighs notes by their length: about 52.9 here, where the mean of the two line
    // figures would be 50 and a count of notes would give 66.7.
    const TakeScore score =
        TakeScore::Of(melody, lineStarts, PitchTracker::Track(voice, kRate), 0.0);
    ASSERT_EQ(score.lines.size(), 3u);
    ASSERT_TRUE(score.lines[0] && score.lines[1]);
    EXPECT_NEAR(*score.lines[0], 100.0, 2.0);
    EXPECT_NEAR(*score.lines[1], 0.0, 2.0);
    EXPECT_FALSE(score.lines[2].has_value());
    // 0.9 s of 1.7 s of notes were sung.
    EXPECT_NEAR(*score.total, 100.0 * 0.9 / 1.7, 2.0);
}

TEST(TakeScoreTest, NoMelodyGivesNoFigure) {
    const auto points = PitchTracker::Track(std::vector<float>(kRate, 0.0f), kRate);
    const TakeScore score = TakeScore::Of({}, std::vector<double>{0.0}, points, 0.0);
    EXPECT_FALSE(score.total.has_value());
    // A line start still gets its entry when there is no melody; the entry is just empty.
    ASSERT_EQ(score.lines.size(), 1u);
    EXPECT_FALSE(score.lines[0].has_value());
    // Nor does a take with no points count as sung.
    const std::vector<MelodyNote> melody = {{0.0, 1.0, 60}};
    // With notes to sing but no points the total is present and 0, unlike the empty total above.
    EXPECT_DOUBLE_EQ(*TakeScore::Of(melody, {}, {}, 0.0).total, 0.0);
}

}  // namespace
