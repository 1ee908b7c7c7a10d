#include "recording/RecordStopSettingManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/recording/TakeFixture.h"

namespace {

using PosCanvas = GameManager::PosCanvas;

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::string Tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    return {b.begin() + static_cast<std::ptrdiff_t>(at),
            b.begin() + static_cast<std::ptrdiff_t>(at + 4)};
}

const std::string kSavedName = "Record_20261218_083807.wav";

std::string StoreText(const std::string& fileName, const std::string& volMidi,
                      const std::string& volRecord, const std::string& correction) {
    return R"({"Items":[{"index":1,"title":"Love Me Tender","artist":"Elvis Presley",)"
           R"("filePathRecorder":")" +
           fileName + R"(","fileMidi":"Midis/song1.mid","volMidi":)" + volMidi +
           R"(,"volRecord":)" + volRecord + R"(,"correction":)" + correction +
           R"(,"dateTime":"2026/12/18 08:38:07"}]})";
}

TEST(TakeReviewTest, ATakeGoesFromTheMicrophoneToASavedFileAndRecord) {
    TakeFixture f;
    f.RecordAndStop(1.0);

    // The file is complete when the stop returns: the header field by field, then the voice as
    // heard and the silence after it.
    const auto bytes = TakeFixture::Bytes(f.TempTake());
    const std::uint32_t frames = TakeFixture::kRate;  // one second heard
    ASSERT_EQ(bytes.size(), 44 + 2 * frames);
    EXPECT_EQ(Tag(bytes, 0), "RIFF");
    EXPECT_EQ(U32(bytes, 4), 36 + 2 * frames);
    EXPECT_EQ(Tag(bytes, 8), "WAVE");
    EXPECT_EQ(Tag(bytes, 12), "fmt ");
    EXPECT_EQ(U32(bytes, 16), 16u);
    EXPECT_EQ(U16(bytes, 20), 1);  // integer PCM
    EXPECT_EQ(U16(bytes, 22), 1);  // mono
    EXPECT_EQ(U32(bytes, 24), 44100u);
    EXPECT_EQ(U32(bytes, 28), 88200u);
    EXPECT_EQ(U16(bytes, 32), 2);
    EXPECT_EQ(U16(bytes, 34), 16);
    EXPECT_EQ(Tag(bytes, 36), "data");
    EXPECT_EQ(U32(bytes, 40), 2 * frames);
    std::vector<std::int16_t> samples;
    for (std::size_t at = 44; at < bytes.size(); at += 2)
        samples.push_back(static_cast<std::int16_t>(U16(bytes, at)));
    std::vector<std::int16_t> expected = TakeFixture::Voice();
    expected.resize(frames, 0);
    EXPECT_EQ(samples, expected);

    f.Frames(2);
    RecordStopSettingManager& review = f.Scene().Review();
    EXPECT_EQ(f.Game().posCanvas, PosCanvas::StopPanel);
    EXPECT_EQ(f.El("RecordStop/Title").Text(), "Record Finish");
    EXPECT_EQ(f.El("RecordStop").LastTrigger(), "FadeIn");
    ASSERT_NE(review.ItemRecord, nullptr);
    EXPECT_EQ(review.ItemRecord->filePathRecorder, kSavedName);
    EXPECT_EQ(review.postionEdit, -1);

    f.Toasts();
    f.Press("RecordStop/Save");
    EXPECT_EQ(f.Toasts(), std::vector<std::string>{"Record Save Success!!"});
    EXPECT_FALSE(std::filesystem::exists(f.TempTake()));
    EXPECT_EQ(TakeFixture::Bytes(f.Takes() / kSavedName), bytes);
    EXPECT_EQ(TakeFixture::Text(f.StoreFile()), StoreText(kSavedName, "1.0", "1.0", "0.0"));
    EXPECT_EQ(f.Game().posCanvas, PosCanvas::Player);
    EXPECT_EQ(f.El("RecordStop").LastTrigger(), "FadeOut");
}

// When each stream of a preview is placed on the loop and where its first sample lies on the
// mixer's clock.
struct Placed {
    double voiceAt = -1;
    double musicAt = -1;
    std::int64_t voiceClock = -1;
    std::int64_t musicClock = -1;
};

Placed WatchPreview(TakeFixture& f) {
    Placed placed;
    RecordStopSettingManager& review = f.Scene().Review();
    for (int frame = 0; frame < 3 * 60 && (placed.voiceAt < 0 || placed.musicAt < 0); ++frame) {
        f.Frames(1);
        const double now = f.Home().Loop().Now();
        const std::int64_t clock = f.Home().Audio().RenderedFrames();
        if (placed.voiceAt < 0 && review.currentAudioSource->IsPlaying()) {
            placed.voiceAt = now;
            placed.voiceClock = clock;
        }
        if (placed.musicAt < 0 && f.Game().IsPlayerPlaying()) {
            placed.musicAt = now;
            placed.musicClock = clock;
        }
    }
    return placed;
}

// A preview started by moving the correction slider to `correction`: when each stream was
// placed, and on which frames of the mixer's clock they start and were meant to start.
struct Preview {
    Placed placed;
    double moved = 0;  // the loop's time when the slider moved
    std::int64_t voiceSounded = -1;
    std::int64_t voiceFrame = -1;
    std::int64_t musicFrame = -1;
    std::int64_t songStartFrame = -1;
};

Preview PreviewWith(float correction) {
    TakeFixture f;
    f.RecordTake(1.0);
    f.Wait(2.5);  // the first preview has played
    f.El("RecordStop/Correction").SetValue(0.3f);
    f.Wait(3.0);
    Preview preview;
    preview.moved = f.Home().Loop().Now();
    const std::int64_t movedClock = f.Home().Audio().RenderedFrames();
    f.El("RecordStop/Correction").SetValue(correction);
    preview.placed = WatchPreview(f);
    preview.songStartFrame = f.Home().Player().SongStartFrame();
    f.Wait(0.5);  // the lead has passed
    preview.voiceSounded = f.FirstSound(movedClock);
    // The stream due first lies a lead ahead of the clock it was placed at; the other one
    // exactly the correction after it.
    const Placed& p = preview.placed;
    const std::int64_t first =
        (correction >= 0 ? p.voiceClock : p.musicClock) + f.Home().Audio().StartLeadFrames();
    const auto offset = std::llround(std::fabs(correction) * TakeFixture::kRate);
    preview.voiceFrame = first + (correction < 0 ? offset : 0);
    preview.musicFrame = first + (correction > 0 ? offset : 0);
    EXPECT_EQ(f.Scene().Review().corectionValue, correction);
    EXPECT_EQ(f.Scene().Review().ItemRecord->correction, correction);
    return preview;
}

struct CorrectionCase {
    float correction;
    double voiceDue;  // seconds after the slider moved
    double musicDue;
};
const std::vector<CorrectionCase> kCorrections = {
    {0.0f, 1.0, 1.0}, {0.5f, 1.0, 1.5}, {-0.5f, 1.5, 1.0}};

TEST(TakeReviewTest, APreviewStartsEachStreamInTurnAndTheVoiceOnItsFrame) {
    const double frame = 1.0 / 60.0;
    for (const CorrectionCase& c : kCorrections) {
        const Preview preview = PreviewWith(c.correction);
        EXPECT_NEAR(preview.placed.voiceAt - preview.moved, c.voiceDue, 1.5 * frame)
            << c.correction;
        EXPECT_NEAR(preview.placed.musicAt - preview.moved, c.musicDue, 1.5 * frame)
            << c.correction;
        EXPECT_EQ(preview.voiceSounded, preview.voiceFrame) << c.correction;
    }
}

TEST(TakeReviewTest, APreviewStartsTheSongTheCorrectionAwayFromTheVoice) {
    for (const CorrectionCase& c : kCorrections) {
        const Preview preview = PreviewWith(c.correction);
        ASSERT_GE(preview.songStartFrame, 0) << "the song player tells no start frame";
        EXPECT_EQ(preview.songStartFrame, preview.musicFrame) << c.correction;
        EXPECT_EQ(preview.voiceSounded - preview.songStartFrame,
                  std::llround(-c.correction * TakeFixture::kRate))
            << c.correction;
    }
}

TEST(TakeReviewTest, CorrectionChangesBeforeTheFirstPreviewAreIgnoredButSaveReadsTheSliders) {
    TakeFixture f;
    f.RecordTake(1.0);
    RecordStopSettingManager& review = f.Scene().Review();
    f.El("RecordStop/Correction").SetValue(0.4f);
    EXPECT_EQ(review.corectionValue, 0.0f);
    EXPECT_EQ(review.ItemRecord->correction, 0.0f);
    f.El("RecordStop/VolMusic").SetValue(0.5f);
    f.El("RecordStop/VolVocal").SetValue(0.25f);
    EXPECT_EQ(review.ItemRecord->volMidi, 0.5f);
    EXPECT_EQ(f.Home().Player().Volume(), 0.5f);
    EXPECT_EQ(f.Home().Audio().GetMixer().Volume(*review.currentAudioSource), 0.25f);
    f.Press("RecordStop/Save");
    EXPECT_EQ(TakeFixture::Text(f.StoreFile()), StoreText(kSavedName, "0.5", "0.25", "0.4"));
}

TEST(TakeReviewTest, APreviewStopsTheSongHalfASecondAfterTheTakeEnds) {
    TakeFixture f;
    f.RecordTake(1.0);
    RecordStopSettingManager& review = f.Scene().Review();
    f.Wait(1.2);
    ASSERT_TRUE(review.currentAudioSource->IsPlaying());
    ASSERT_TRUE(f.Game().IsPlayerPlaying());
    while (review.currentAudioSource->IsPlaying())
        f.Frames(1);
    f.Wait(0.5);
    EXPECT_FALSE(f.Game().IsPlayerPlaying());
    f.Wait(3.0);
    EXPECT_FALSE(review.currentAudioSource->IsPlaying());
    EXPECT_FALSE(f.Game().IsPlayerPlaying());
}

TEST(TakeReviewTest, ClosingAfterATakeKeepsTheTemporaryTakeAndStoresNothing) {
    TakeFixture f;
    f.RecordTake(1.0);
    f.Wait(0.5);
    f.Press("RecordStop/Close");
    // The preview that was still waiting never starts.
    f.Wait(2.0);
    EXPECT_FALSE(f.Game().IsPlayerPlaying());
    EXPECT_FALSE(f.Scene().Review().currentAudioSource->IsPlaying());
    EXPECT_TRUE(std::filesystem::exists(f.TempTake()));
    EXPECT_TRUE(f.Scene().Recordings().itemRecords.empty());
    EXPECT_FALSE(std::filesystem::exists(f.StoreFile()));
    EXPECT_EQ(f.Game().posCanvas, PosCanvas::Player);
}

TEST(TakeReviewTest, SaveFindsAFreeNameAndReportsAMissingTakeOrAStoreThatCannotBeWritten) {
    {
        TakeFixture f;  // a take of that name is there already
        WriteFile(f.Takes() / kSavedName, "older");
        WriteFile(f.Takes() / "Record_20261218_083807_2.wav", "older");
        f.RecordTake(1.0);
        f.Press("RecordStop/Save");
        EXPECT_EQ(TakeFixture::Text(f.StoreFile()),
                  StoreText("Record_20261218_083807_3.wav", "1.0", "1.0", "0.0"));
        EXPECT_EQ(TakeFixture::Text(f.Takes() / kSavedName), "older");
        EXPECT_TRUE(std::filesystem::exists(f.Takes() / "Record_20261218_083807_3.wav"));
    }
    {
        TakeFixture f;  // the temporary take went away
        f.RecordTake(1.0);
        std::filesystem::remove(f.TempTake());
        f.Toasts();
        f.Press("RecordStop/Save");
        EXPECT_EQ(f.Toasts(), std::vector<std::string>{"Record Save Error!!"});
        EXPECT_TRUE(f.Scene().Recordings().itemRecords.empty());
        EXPECT_EQ(f.Game().posCanvas, PosCanvas::Player);
    }
    {
        TakeFixture f;  // the store file cannot be written
        f.RecordTake(1.0);
        std::filesystem::create_directories(f.StoreFile() / "in the way");
        f.Toasts();
        f.Press("RecordStop/Save");
        const auto toasts = f.Toasts();
        ASSERT_EQ(toasts.size(), 2u);
        EXPECT_NE(toasts[0].find("could not be written"), std::string::npos) << toasts[0];
        EXPECT_EQ(toasts[1], "Record Save Success!!");
        ASSERT_EQ(f.Scene().Recordings().itemRecords.size(), 1u);
        EXPECT_EQ(f.Scene().Recordings().itemRecords[0]->filePathRecorder, kSavedName);
    }
}

TEST(TakeReviewTest, EditModePreviewsASavedTakeAndStoresItsChangedSettings) {
    TakeFixture f;
    f.RecordTake(1.0);
    f.Press("RecordStop/Save");
    RecordStopSettingManager& review = f.Scene().Review();
    int refreshed = 0;
    review.refreshRecordList = [&refreshed] { ++refreshed; };
    auto& records = f.Scene().Recordings().itemRecords;

    f.Game().posCanvas = PosCanvas::ListRecord;
    review.Show(0, records[0]);
    EXPECT_EQ(f.Game().posCanvas, PosCanvas::EditPanel);
    EXPECT_EQ(f.El("RecordStop/Title").Text(), "Edit Record Setting");
    EXPECT_EQ(review.ItemRecord, records[0]);
    EXPECT_EQ(review.postionEdit, 0);
    // Before the first preview a correction is not taken; volumes are, in the stored record.
    f.El("RecordStop/Correction").SetValue(0.7f);
    f.El("RecordStop/VolVocal").SetValue(0.75f);
    EXPECT_EQ(records[0]->volRecord, 0.75f);
    f.Wait(1.2);
    EXPECT_TRUE(review.currentAudioSource->IsPlaying());
    EXPECT_TRUE(f.Game().IsPlayerPlaying());

    f.Toasts();
    f.Press("RecordStop/Save");
    EXPECT_EQ(f.Toasts(), std::vector<std::string>{"Record Edit Setting Success!!"});
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(TakeFixture::Text(f.StoreFile()), StoreText(kSavedName, "1.0", "0.75", "0.0"));
    EXPECT_EQ(f.Game().posCanvas, PosCanvas::ListRecord);
    EXPECT_FALSE(f.Game().IsPlayerPlaying());
}

TEST(TakeReviewTest, EditModeClosesOnATakeItCannotLoad) {
    for (const std::string name : {"../outside.wav", "sub/take.wav", "..", "missing.wav"}) {
        TakeFixture f;
        WriteFile(f.Takes() / ".." / "outside.wav", "not inside the recordings folder");
        auto record = std::make_shared<ItemRecord>();
        record->filePathRecorder = name;
        record->fileMidi = "Midis/song1.mid";
        f.Scene().Recordings().itemRecords.push_back(record);
        f.Toasts();
        f.Scene().Review().Show(0, record);
        f.Frames(2);
        EXPECT_EQ(f.Toasts(), std::vector<std::string>{"Record item error!!"}) << name;
        EXPECT_EQ(f.Game().posCanvas, PosCanvas::ListRecord) << name;
        EXPECT_EQ(f.El("RecordStop").LastTrigger(), "FadeOut") << name;
    }
}

}  // namespace
