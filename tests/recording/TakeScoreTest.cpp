#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/WavWriter.h"
#include "recording/LatencyCalibration.h"
#include "recording/PitchLine.h"
#include "recording/TakeFactsStore.h"
#include "tests/pitch/SyntheticVoice.h"
#include "tests/scenarios/support/HomeFixture.h"

namespace {

// The sample song with a tune under its twelve fragments, over its six lines.
std::vector<TestSong> SongWithATune() {
    TestSong song = SampleSongs()[0];
    song.tune = {60, 62, 64, 65, 67, 69, 71, 72, 71, 69, 67, 65};
    return {song};
}

class SungTake : public HomeFixture {
public:
    static constexpr int kRate = HeadlessHome::kSampleRate;

    SungTake() : HomeFixture(SongWithATune()) {
        if (El("Consent").IsShown())
            Press("Consent/Accept");
    }

    // The microphone hears the song's melody, as `noteAt` of the melody's note at a time.
    // The melody is the song's as written; `seconds`: how long the voice lasts.
    void Sing(const std::function<double(const std::vector<pitch::MelodyNote>&, double)>& noteAt,
              double seconds = 8.0) {
        const auto melody = Scene().Review().melodyOf(Songs()[0]->FileMidi()).notes;
        ASSERT_EQ(melody.size(), 12u);
        const auto voice = synthetic::Voice(seconds, kRate, synthetic::Wave::Sung,
                                            [&](double t) { return noteAt(melody, t); });
        std::string error;
        const auto file = folder_.Path() / "voice.wav";
        ASSERT_TRUE(platform::WavWriter::WriteFile(file, voice, kRate, 1, error)) << error;
        ASSERT_TRUE(Home().Microphone().Hear(file, error)) << error;
    }

    void RecordWholeSong() {
        Game().PlaytSong(*Songs()[0]);
        Press("Player/Record");
        // The song ends a second after its last fragment, which ends the take.
        Wait(8.0);
        Frames(2);
    }

    // Runs `frames` frames and counts the voice points the pitch line drew on its bars.
    std::size_t PointsOnTheBars(int frames) {
        const recording::PitchLine& line = Scene().PitchLine();
        std::size_t points = 0;
        for (int frame = 0; frame < frames; ++frame) {
            Frames(1);
            if (!line.IsShown())
                continue;
            EXPECT_TRUE(El("Player/PitchLine").IsShown());
            const auto& view = line.Shown();
            EXPECT_NEAR(view.to - view.from, 4.0, 1e-9);
            for (const auto& piece : view.voice) {
                for (const auto& point : piece) {
                    const double bar = synthetic::MelodyAt(view.bars, point.seconds);
                    // A point at a note's edges may still hear the rest beside it.
                    if (bar > 0.0 && synthetic::MelodyAt(view.bars, point.seconds - 0.03) == bar &&
                        synthetic::MelodyAt(view.bars, point.seconds + 0.03) == bar) {
                        EXPECT_NEAR(point.note, bar, 0.1) << point.seconds;
                        ++points;
                    }
                }
            }
        }
        return points;
    }

private:
    TempFolder folder_;
};

TEST(TakeScoreTest, TheReviewCardScoresTheTakeOnTheMelodyPerLineAndFollowsTheCorrection) {
    SungTake f;
    // On the notes for the first four lines, an octave below on the fifth, and a tone sharp
    // on the last, "End".
    f.Sing([](const std::vector<pitch::MelodyNote>& melody, double t) {
        const double note = synthetic::MelodyAt(melody, t);
        if (note == 0.0 || t < melody[10].startSeconds)
            return note;
        return t < melody[11].startSeconds ? note - 12.0 : note + 2.0;
    });
    f.RecordWholeSong();
    ASSERT_EQ(f.El("RecordStop/Title").Text(), "Record Finish");
    // Eleven of twelve equal notes sung on them.
    const auto score = f.Scene().Review().Score();
    ASSERT_TRUE(score && score->total);
    EXPECT_NEAR(*score->total, 100.0 * 11 / 12, 2.0);
    const std::vector<double> expected = {100, 100, 100, 100, 100, 0};
    ASSERT_EQ(score->lines.size(), expected.size());
    std::string lines;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_TRUE(score->lines[i]) << i;
        // A line of one note: one 10 ms step at its onset is 2.4 points.
        EXPECT_NEAR(*score->lines[i], expected[i], 3.0) << i;
        lines += (i > 0 ? " " : "") + std::to_string(std::lround(*score->lines[i]));
    }
    const std::string shown = std::to_string(std::lround(*score->total)) + " %";
    EXPECT_EQ(f.El("RecordStop/Score").Text(), shown);
    EXPECT_EQ(f.El("RecordStop/ScoreLines").Text(), lines);

    f.El("RecordStop/Correction").SetValue(0.3f);
    const auto late = f.Scene().Review().Score();
    ASSERT_TRUE(late && late->total);
    EXPECT_LT(*late->total, 40.0);
    EXPECT_NE(f.El("RecordStop/Score").Text(), shown);
    f.Press("RecordStop/Reset");
    EXPECT_EQ(f.El("RecordStop/Score").Text(), shown);
}

TEST(TakeScoreTest, ASavedTakeKeepsItsScoreOnItsRowAndAnEditScoresItAgain) {
    SungTake f;
    f.Sing([](const std::vector<pitch::MelodyNote>& melody, double t) {
        return synthetic::MelodyAt(melody, t);
    });
    f.RecordWholeSong();
    ASSERT_EQ(f.El("RecordStop/Score").Text(), "100 %");
    f.Press("RecordStop/Save");
    const std::string take = f.Scene().Recordings().itemRecords.at(0)->filePathRecorder;
    recording::TakeFactsStore facts(f.DataFolder(), f.Log());
    EXPECT_NEAR(facts.Of(take).score.value_or(-1.0), 100.0, 1.0);
    EXPECT_EQ(facts.Of(take).lineScores.size(), 6u);

    f.Press("Player/Back");
    f.Press("ListSong/Menu");
    f.Press("Menu/Recordings");
    f.Frames(2);
    EXPECT_EQ(f.El("ListRecord/Scroll/row0/Score").Text(), "100 %");

    // The edit shows the kept score at once, then the take's own, moved by the correction.
    f.Press("ListRecord/Scroll/row0/Setting");
    EXPECT_EQ(f.El("RecordStop/Score").Text(), "100 %");
    f.Wait(1.5);
    f.El("RecordStop/Correction").SetValue(0.3f);
    const std::string moved = f.El("RecordStop/Score").Text();
    EXPECT_NE(moved, "100 %");
    f.Press("RecordStop/Save");
    f.Frames(2);
    EXPECT_EQ(f.El("ListRecord/Scroll/row0/Score").Text(), moved);
}

TEST(TakeScoreTest, ATakeSungInAnotherKeyAndTempoIsScoredOnTheMelodyAsItWasPlayed) {
    // Three semitones down at 80 %: the song lasts ten seconds, its notes a quarter longer.
    const midi::SongTuning tuning{-3, 80};
    SungTake f;
    f.Sing(
        [](const std::vector<pitch::MelodyNote>& melody, double t) {
            const double note = synthetic::MelodyAt(melody, t * 0.8);
            return note > 0.0 ? note - 3.0 : 0.0;
        },
        10.0);
    const auto played = f.Scene().Review().melodyOf(f.Songs()[0]->FileMidi()).Played(tuning);
    ASSERT_EQ(played.notes.size(), 12u);
    f.Game().PlaytSong(*f.Songs()[0]);
    f.Game().SetTuning(tuning);
    f.Press("Player/Record");
    // The pitch line's bars are the melody as played.
    std::size_t bars = 0;
    for (int frame = 0; frame < 10 * 60; ++frame) {
        f.Frames(1);
        for (const pitch::MelodyNote& bar : f.Scene().PitchLine().Shown().bars) {
            const bool known = std::any_of(played.notes.begin(), played.notes.end(), [&](auto n) {
                return n.note == bar.note && std::abs(n.startSeconds - bar.startSeconds) < 1e-9;
            });
            EXPECT_TRUE(known) << bar.startSeconds;
            ++bars;
        }
    }
    EXPECT_GT(bars, 0u);
    f.Frames(2);
    ASSERT_EQ(f.El("RecordStop/Title").Text(), "Record Finish");
    EXPECT_EQ(f.El("RecordStop/Score").Text(), "100 %");
    EXPECT_EQ(f.El("RecordStop/ScoreLines").Text(), "100 100 100 100 100 100");

    // Its review, later and in the song's own tuning, scores it with the tuning it was sung to.
    f.Press("RecordStop/Save");
    f.Game().SetTuning({});
    f.Press("Player/Back");
    f.Press("ListSong/Menu");
    f.Press("Menu/Recordings");
    f.Frames(2);
    f.Press("ListRecord/Scroll/row0/Setting");
    f.Wait(1.5);
    const auto rescored = f.Scene().Review().Score();
    ASSERT_TRUE(rescored && rescored->total);
    EXPECT_NEAR(*rescored->total, 100.0, 1.0);
}

TEST(TakeScoreTest, ThePitchLineDrawsAVoiceAnOctaveBelowOnTheBarsWhileTheTakeRuns) {
    SungTake f;
    f.Sing([](const std::vector<pitch::MelodyNote>& melody, double t) {
        const double note = synthetic::MelodyAt(melody, t);
        return note > 0.0 ? note - 12.0 : 0.0;
    });
    const recording::PitchLine& line = f.Scene().PitchLine();
    f.Game().PlaytSong(*f.Songs()[0]);
    f.Press("Player/Record");
    EXPECT_GT(f.PointsOnTheBars(6 * 60), 1000u);
    // Once the take has ended the strip is hidden and stays as it is.
    f.Wait(2.0);
    EXPECT_FALSE(line.IsShown());
    EXPECT_FALSE(f.El("Player/PitchLine").IsShown());
    const std::string last = f.El("Player/PitchLine").Text();
    f.Wait(1.0);
    EXPECT_EQ(f.El("Player/PitchLine").Text(), last);
}

TEST(TakeScoreTest, SingingAlongWithoutATakeDrawsTheVoiceHeardLiveOnTheBarsWhenTurnedOn) {
    SungTake f;
    // The microphone hears the music a measured 0.2 s later than the devices tell; so the
    // voice on the notes as heard comes that late.
    f.Home().Preferences().SetInt(recording::LatencyCalibration::kMeasuredKey, 200'000);
    f.Sing([](const std::vector<pitch::MelodyNote>& melody, double t) {
        return synthetic::MelodyAt(melody, t - 0.2);
    });
    const recording::PitchLine& line = f.Scene().PitchLine();
    // Off by default: the song plays without the strip or the microphone.
    f.Game().PlaytSong(*f.Songs()[0]);
    f.Wait(0.5);
    EXPECT_FALSE(line.IsShown());
    EXPECT_FALSE(f.Home().Microphone().IsListening());

    f.Home().Preferences().SetInt(recording::PitchLine::kSingAlongKey, 1);
    f.Game().PlaytSong(*f.Songs()[0]);
    EXPECT_GT(f.PointsOnTheBars(6 * 60), 1000u);
    EXPECT_FALSE(f.Scene().Player().IsRecord());
    EXPECT_TRUE(f.Home().Microphone().IsListening());

    // Turned off, the strip hides and stays as it is, and the microphone rests.
    f.Home().Preferences().SetInt(recording::PitchLine::kSingAlongKey, 0);
    f.Frames(2);
    EXPECT_FALSE(line.IsShown());
    EXPECT_FALSE(f.El("Player/PitchLine").IsShown());
    EXPECT_FALSE(f.Home().Microphone().IsListening());
    const std::string last = f.El("Player/PitchLine").Text();
    f.Frames(10);
    EXPECT_EQ(f.El("Player/PitchLine").Text(), last);
}

TEST(TakeScoreTest, APitchLineTurnedOffIsNotShownAndTheTakeIsScoredAllTheSame) {
    SungTake f;
    f.Home().Preferences().SetInt(recording::PitchLine::kShownKey, 0);
    f.Sing([](const std::vector<pitch::MelodyNote>& melody, double t) {
        return synthetic::MelodyAt(melody, t);
    });
    f.Game().PlaytSong(*f.Songs()[0]);
    f.Press("Player/Record");
    f.Wait(3.0);
    EXPECT_TRUE(f.Scene().Player().IsRecord());
    EXPECT_FALSE(f.Scene().PitchLine().IsShown());
    EXPECT_FALSE(f.El("Player/PitchLine").IsShown());
    f.Wait(5.0);
    f.Frames(2);
    EXPECT_EQ(f.El("RecordStop/Score").Text(), "100 %");
}

TEST(TakeScoreTest, ASilentTakeScoresNothingAndASongWithoutMelodyShowsNoScore) {
    {
        SungTake f;
        f.Sing([](const auto&, double) { return 0.0; });
        f.RecordWholeSong();
        EXPECT_EQ(f.El("RecordStop/Score").Text(), "0 %");
        EXPECT_EQ(f.El("RecordStop/ScoreLines").Text(), "0 0 0 0 0 0");
    }
    HomeFixture f;
    if (f.El("Consent").IsShown())
        f.Press("Consent/Accept");
    f.Game().PlaytSong(*f.Songs()[0]);
    f.Press("Player/Record");
    f.Wait(1.0);
    f.Press("Player/Record");
    f.Frames(2);
    ASSERT_EQ(f.El("RecordStop/Title").Text(), "Record Finish");
    EXPECT_EQ(f.El("RecordStop/Score").Text(), "");
    EXPECT_EQ(f.El("RecordStop/ScoreLines").Text(), "");
}

}  // namespace
