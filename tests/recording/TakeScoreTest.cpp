#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/WavWriter.h"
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
    void Sing(const std::function<double(const std::vector<pitch::MelodyNote>&, double)>& noteAt) {
        const auto melody = Scene().Review().melodyOf(Songs()[0]->FileMidi()).notes;
        ASSERT_EQ(melody.size(), 12u);
        const auto voice = synthetic::Voice(8.0, kRate, synthetic::Wave::Sung,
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
    EXPECT_EQ(f.El("RecordStop/Score").Text(), "92 %");
    EXPECT_EQ(f.El("RecordStop/ScoreLines").Text(), "100 100 100 100 100 0");

    f.El("RecordStop/Correction").SetValue(0.3f);
    const auto late = f.Scene().Review().Score();
    ASSERT_TRUE(late && late->total);
    EXPECT_LT(*late->total, 40.0);
    EXPECT_NE(f.El("RecordStop/Score").Text(), "92 %");
    f.Press("RecordStop/Reset");
    EXPECT_EQ(f.El("RecordStop/Score").Text(), "92 %");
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
