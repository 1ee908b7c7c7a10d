#include "recording/RecordStopSettingManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/recording/TakeFixture.h"

namespace {
using controller::GameManager;
using recording::ItemRecord;
using recording::RecordStopSettingManager;

using PosCanvas = GameManager::PosCanvas;

// Reads little-endian bytes: 44 AC 00 00 gives 0x44 + 0xAC00 = 44100. The top byte is cast before
// the shift because it would otherwise be promoted to a signed int, which a value of 0x80 or more
// shifted by 24 does not fit.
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

// The fixture sets the clock to 20:38:07, yet the name says 083807: the hour is written on a
// twelve-hour clock with no mark for the afternoon, here and in dateTime.
const std::string kSavedName = "Record_20261218_083807.wav";

// The settings are passed as text, not as numbers, so that the comparison also covers how they are
// written, such as "1.0" rather than "1".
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
    // 44 header bytes and two for each of the 44100 samples make 88244. The RIFF size leaves out
    // its own first 8 bytes, which gives 36 + 88200.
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
    // The voice lasts half a second, so the second half of the take is 22050 samples of silence.
    expected.resize(frames, 0);
    EXPECT_EQ(samples, expected);

    // The stop leaves the file still to be read back; the panel opens within these two frames.
    f.Frames(2);
    RecordStopSettingManager& review = f.Scene().Review();
    EXPECT_EQ(f.Game().posCanvas, PosCanvas::StopPanel);
    EXPECT_EQ(f.El("RecordStop/Title").Text(), "Record Finish");
    EXPECT_EQ(f.El("RecordStop").LastTrigger(), "FadeIn");
    ASSERT_NE(review.ItemRecord, nullptr);
    EXPECT_EQ(review.ItemRecord->filePathRecorder, kSavedName);
    EXPECT_EQ(review.postionEdit, -1);

    // Drops the messages shown so far, so that the next call returns only what the save raises.
    f.Toasts();
    f.Press("RecordStop/Save");
    EXPECT_EQ(f.Toasts(), std::vector<std::string>{"Record Save Success!!"});
    EXPECT_FALSE(std::filesystem::exists(f.TempTake()));
    EXPECT_EQ(TakeFixture::Bytes(f.Takes() / kSavedName), bytes);
    EXPECT_EQ(TakeFixture::Text(f.StoreFile()), StoreText(kSavedName, "1.0", "1.0", "0.0"));
    EXPECT_EQ(f.Game().posCanvas, PosCanvas::Player);
    EXPECT_EQ(f.El("RecordStop").LastTrigger(), "FadeOut");
}

// A preview restarted by moving the correction slider starts its first stream a second later,
// and the second one the slider's correction after it. (How the streams line up to the sample
// is the take playback's own.)
TEST(TakeReviewTest, APreviewStartsASecondAfterTheSliderMovesWithItsCorrection) {
    struct Case {
        float correction;
        double voiceDue;  // seconds after the slider moved
        double musicDue;
    };
    const double frame = 1.0 / 60.0;
    for (const Case& c : std::vector<Case>{{0.0f, 1.0, 1.0}, {0.5f, 1.0, 1.5}, {-0.5f, 1.5, 1.0}}) {
        SCOPED_TRACE(c.correction);
        TakeFixture f;
        f.RecordTake(1.0);
        RecordStopSettingManager& review = f.Scene().Review();
        f.Wait(2.5);  // the first preview has played
        f.El("RecordStop/Correction").SetValue(0.3f);
        f.Wait(3.0);
        const double moved = f.Home().Loop().Now();
        f.El("RecordStop/Correction").SetValue(c.correction);
        EXPECT_EQ(review.corectionValue, c.correction);
        EXPECT_EQ(review.ItemRecord->correction, c.correction);
        double voiceAt = -1;
        double musicAt = -1;
        for (int n = 0; n < 3 * 60 && (voiceAt < 0 || musicAt < 0); ++n) {
            f.Frames(1);
            const double now = f.Home().Loop().Now();
            if (voiceAt < 0 && review.playback.VoicePlaying())
                voiceAt = now;
            if (musicAt < 0 && f.Game().IsPlayerPlaying())
                musicAt = now;
        }
        EXPECT_NEAR(voiceAt - moved, c.voiceDue, 1.5 * frame);
        EXPECT_NEAR(musicAt - moved, c.musicDue, 1.5 * frame);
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
    EXPECT_EQ(f.Home().Audio().GetMixer().Volume(review.playback.Voice()), 0.25f);
    f.Press("RecordStop/Save");
    EXPECT_EQ(TakeFixture::Text(f.StoreFile()), StoreText(kSavedName, "0.5", "0.25", "0.4"));
}

// Neither the card's close control nor the back key throws a new take away at once: each asks,
// Keep or the back key on the question go back to the card with its preview, and only Discard
// closes the review.
TEST(TakeReviewTest, ClosingAfterATakeAsksAndOnlyDiscardLetsTheTakeGo) {
    TakeFixture f;
    f.RecordTake(1.0);
    const auto closeControl = [&f] { f.Press("RecordStop/Close"); };
    const auto backKey = [&f] { f.Scene().Back().Press(); };
    const auto keep = [&f] { f.Press("RecordStop/Question/Keep"); };
    struct Case {
        const char* what;
        std::function<void()> ask;
        std::function<void()> answer;
    };
    for (const Case& c : std::vector<Case>{{"close, Keep", closeControl, keep},
                                           {"back, Keep", backKey, keep},
                                           {"close, back", closeControl, backKey},
                                           {"back, back", backKey, backKey}}) {
        SCOPED_TRACE(c.what);
        c.ask();
        EXPECT_TRUE(f.El("RecordStop/Question").IsShown());
        EXPECT_EQ(f.Game().posCanvas, PosCanvas::StopPanel);
        EXPECT_EQ(f.El("RecordStop").LastTrigger(), "FadeIn");
        c.answer();
        EXPECT_FALSE(f.El("RecordStop/Question").IsShown());
        EXPECT_EQ(f.Game().posCanvas, PosCanvas::StopPanel);
    }
    // The preview went on under the question.
    f.Wait(1.0);
    EXPECT_TRUE(f.Scene().Review().playback.IsPlaying());

    backKey();
    f.Press("RecordStop/Question/Discard");
    EXPECT_FALSE(f.El("RecordStop/Question").IsShown());
    EXPECT_EQ(f.El("RecordStop").LastTrigger(), "FadeOut");
    f.Wait(2.0);
    EXPECT_FALSE(f.Game().IsPlayerPlaying());
    EXPECT_FALSE(f.Scene().Review().playback.VoicePlaying());
    // Discarding deletes nothing: the temporary take stays until the next take.
    EXPECT_TRUE(std::filesystem::exists(f.TempTake()));
    EXPECT_TRUE(f.Scene().Recordings().itemRecords.empty());
    EXPECT_FALSE(std::filesystem::exists(f.StoreFile()));
    EXPECT_EQ(f.Game().posCanvas, PosCanvas::Player);
}

TEST(TakeReviewTest, DiscardingBeforeThePreviewStartsKeepsItFromPlaying) {
    TakeFixture f;
    f.RecordTake(1.0);
    f.Wait(0.5);
    f.Press("RecordStop/Close");
    f.Press("RecordStop/Question/Discard");
    f.Wait(2.0);
    EXPECT_FALSE(f.Game().IsPlayerPlaying());
    EXPECT_FALSE(f.Scene().Review().playback.VoicePlaying());
}

// A saved recording is not at stake: its settings close at once, to the recordings list.
TEST(TakeReviewTest, EditModeClosesWithoutAsking) {
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close control");
        TakeFixture f;
        f.RecordTake(1.0);
        f.Press("RecordStop/Save");
        f.Game().posCanvas = PosCanvas::ListRecord;
        f.Scene().Review().Show(0, f.Scene().Recordings().itemRecords[0]);
        f.Frames(2);
        if (byBackKey)
            f.Scene().Back().Press();
        else
            f.Press("RecordStop/Close");
        EXPECT_FALSE(f.El("RecordStop/Question").IsShown());
        EXPECT_EQ(f.El("RecordStop").LastTrigger(), "FadeOut");
        EXPECT_EQ(f.Game().posCanvas, PosCanvas::ListRecord);
    }
}

// The review plays the music at the take's level, and whichever way it closes the song player
// has its own volume again; the record keeps the level it was given.
TEST(TakeReviewTest, ClosingTheReviewGivesThePlayerItsVolumeBack) {
    struct Case {
        const char* how;
        std::function<void(TakeFixture&)> close;
    };
    const std::vector<Case> cases = {
        {"save", [](TakeFixture& f) { f.Press("RecordStop/Save"); }},
        {"discard",
         [](TakeFixture& f) {
             f.Press("RecordStop/Close");
             f.Press("RecordStop/Question/Discard");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TakeFixture f;
        f.Game().PlaytSong(*f.Songs()[0]);
        f.Press("Player/Record");
        f.El("Player/Volume").SetValue(0.7f);
        f.Wait(1.0);
        f.Press("Player/Record");
        f.Frames(2);
        EXPECT_EQ(f.Home().Player().Volume(), 1.0f);  // the new take's level
        f.El("RecordStop/VolMusic").SetValue(0.25f);
        EXPECT_EQ(f.Home().Player().Volume(), 0.25f);
        c.close(f);
        EXPECT_EQ(f.Home().Player().Volume(), 0.7f);
        f.Frames(1);
        EXPECT_EQ(f.El("Player/Volume").Value(), 0.7f);
    }
    {
        SCOPED_TRACE("edit");
        TakeFixture f;
        f.RecordTake(1.0);
        f.El("RecordStop/VolMusic").SetValue(0.3f);
        f.Press("RecordStop/Save");
        f.Game().VolumePlayerMidi(0.8f);
        auto record = f.Scene().Recordings().itemRecords[0];
        f.Game().posCanvas = PosCanvas::ListRecord;
        f.Scene().Review().Show(0, record);
        EXPECT_EQ(f.Home().Player().Volume(), 0.3f);
        f.Wait(1.5);
        f.Press("RecordStop/Close");
        EXPECT_EQ(f.Home().Player().Volume(), 0.8f);
        EXPECT_EQ(record->volMidi, 0.3f);
    }
}

// A take keeps the tuning it was sung to, whatever the song's tuning later: in its preview, in
// its facts once saved, played from the recordings list and in its settings; deleted, it takes
// its facts along.
TEST(TakeReviewTest, ATakeKeepsTheTuningItWasSungTo) {
    using midi::GuideMode;
    const midi::SongTuning sung{-2, 90, GuideMode::Off};
    TakeFixture f;
    f.Game().PlaytSong(*f.Songs()[0]);
    f.Game().SetTuning(sung);
    f.Press("Player/Record");
    f.Wait(1.0);
    f.Press("Player/Record");
    f.Frames(2);
    f.Game().SetTuning({});
    f.Wait(1.2);
    ASSERT_TRUE(f.Game().IsPlayerPlaying());
    EXPECT_EQ(f.Home().Player().Guide(), GuideMode::Off);
    f.Press("RecordStop/Save");
    EXPECT_EQ(recording::TakeFactsStore(f.DataFolder(), f.Log()).Of(kSavedName).tuning, sung);

    auto record = f.Scene().Recordings().itemRecords[0];
    f.Game().SetTuning({});
    f.Scene().RecordList().PlayItemRecord(0, record);
    f.Wait(0.5);
    ASSERT_TRUE(f.Game().IsPlayerPlaying());
    EXPECT_EQ(f.Home().Player().Guide(), GuideMode::Off);
    f.Scene().RecordList().StopPlay();

    f.Game().SetTuning({});
    f.Game().posCanvas = PosCanvas::ListRecord;
    f.Scene().Review().Show(0, record);
    f.Wait(1.5);
    ASSERT_TRUE(f.Game().IsPlayerPlaying());
    EXPECT_EQ(f.Home().Player().Guide(), GuideMode::Off);
    f.Press("RecordStop/Close");

    f.Game().ShowListRecordCanvas();
    f.Frames(2);
    f.Press("ListRecord/Scroll/row0/Delete");
    f.Press("ListRecord/Scroll/row0/delete_panel/Yes");
    EXPECT_TRUE(f.Scene().Recordings().itemRecords.empty());
    const auto facts = TakeFixture::Text(f.DataFolder() / recording::TakeFactsStore::kFileName);
    EXPECT_EQ(facts.find(kSavedName), std::string::npos) << facts;
}

// A drag that ends within 15 ms of the middle lands on it; a key's step is taken as it is.
TEST(TakeReviewTest, TheCorrectionSnapsToTheMiddleUnlessAKeyStepsIt) {
    struct Case {
        float slid;
        bool stepping;
        float taken;
    };
    const std::vector<Case> cases = {{0.015f, false, 0.0f},   {-0.015f, false, 0.0f},
                                     {0.004f, false, 0.0f},   {0.016f, false, 0.016f},
                                     {-0.25f, false, -0.25f}, {0.001f, true, 0.001f},
                                     {-0.01f, true, -0.01f}};
    TakeFixture f;
    f.RecordTake(1.0);
    f.Wait(2.5);  // the first preview has played
    RecordStopSettingManager& review = f.Scene().Review();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slid);
        f.El("RecordStop/Correction").SetValue(0.5f);
        f.El("RecordStop").SetBool(RecordStopSettingManager::kSteppingBool, c.stepping);
        f.El("RecordStop/Correction").SetValue(c.slid);
        f.El("RecordStop").SetBool(RecordStopSettingManager::kSteppingBool, false);
        EXPECT_EQ(f.El("RecordStop/Correction").Value(), c.taken);
        EXPECT_EQ(review.corectionValue, c.taken);
        EXPECT_EQ(review.ItemRecord->correction, c.taken);
    }
    // Before the first preview too: Save reads the slider.
    TakeFixture g;
    g.RecordTake(1.0);
    g.El("RecordStop/Correction").SetValue(0.012f);
    EXPECT_EQ(g.El("RecordStop/Correction").Value(), 0.0f);

    // A saved recording's correction near the middle is shown and played as it was stored.
    g.Press("RecordStop/Save");
    auto record = g.Scene().Recordings().itemRecords[0];
    record->correction = 0.01f;
    g.Game().posCanvas = PosCanvas::ListRecord;
    g.Scene().Review().Show(0, record);
    EXPECT_EQ(g.El("RecordStop/Correction").Value(), 0.01f);
    EXPECT_EQ(g.Scene().Review().corectionValue, 0.01f);
    EXPECT_EQ(record->correction, 0.01f);
}

// Reset puts the voice back with the music and plays the preview again; Play again plays it
// from its start without touching the correction.
TEST(TakeReviewTest, ResetAndPlayAgainStartThePreviewOver) {
    struct Case {
        const char* button;
        float correctionAfter;
    };
    for (const Case& c :
         std::vector<Case>{{"RecordStop/Reset", 0.0f}, {"RecordStop/Replay", 0.2f}}) {
        SCOPED_TRACE(c.button);
        TakeFixture f;
        f.RecordTake(1.0);
        f.Wait(1.5);
        f.El("RecordStop/Correction").SetValue(0.2f);
        f.Wait(1.6);  // the voice has played 0.4 s of its half second, the song 0.2 s
        RecordStopSettingManager& review = f.Scene().Review();
        ASSERT_TRUE(review.playback.IsPlaying());
        f.Press(c.button);
        EXPECT_EQ(f.El("RecordStop/Correction").Value(), c.correctionAfter);
        EXPECT_EQ(review.corectionValue, c.correctionAfter);
        // The preview starts over a second later, from the take's first sample.
        f.Wait(1.05);
        EXPECT_TRUE(review.playback.VoicePlaying());
        EXPECT_LT(f.Home().Player().CurrentTick(), 100);
        f.Wait(0.3);
        EXPECT_TRUE(review.playback.VoicePlaying());
    }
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
        // The take is kept and listed, but no success follows the failure.
        EXPECT_EQ(f.Toasts(), std::vector<std::string>{"The recordings list could not be "
                                                       "written: it is kept until the next save"});
        ASSERT_EQ(f.Scene().Recordings().itemRecords.size(), 1u);
        EXPECT_EQ(f.Scene().Recordings().itemRecords[0]->filePathRecorder, kSavedName);

        // Nor after an edit.
        f.Game().posCanvas = PosCanvas::ListRecord;
        f.Scene().Review().Show(0, f.Scene().Recordings().itemRecords[0]);
        f.Frames(2);
        f.Press("RecordStop/Save");
        EXPECT_EQ(f.Toasts(), std::vector<std::string>{"The recordings list could not be "
                                                       "written: it is kept until the next save"});
        EXPECT_EQ(f.Game().posCanvas, PosCanvas::ListRecord);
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
    EXPECT_TRUE(review.playback.VoicePlaying());
    EXPECT_TRUE(f.Game().IsPlayerPlaying());

    f.Toasts();
    f.Press("RecordStop/Save");
    EXPECT_EQ(f.Toasts(), std::vector<std::string>{"Record Edit Setting Success!!"});
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(TakeFixture::Text(f.StoreFile()), StoreText(kSavedName, "1.0", "0.75", "0.0"));
    EXPECT_EQ(f.Game().posCanvas, PosCanvas::ListRecord);
    EXPECT_FALSE(f.Game().IsPlayerPlaying());
}

// A stored voice volume plays held to 0..1: the mix never goes past the take, nor turns it over.
TEST(TakeReviewTest, EditModePlaysAStoredVoiceVolumeHeldToItsRange) {
    const auto voice = TakeFixture::Voice();
    const float loudest = *std::max_element(voice.begin(), voice.end()) / 32767.0f;
    for (const float stored : {1000.0f, 3.4e38f, -5.0f}) {
        SCOPED_TRACE(stored);
        TakeFixture f;
        f.RecordTake(1.0);
        f.Press("RecordStop/Save");
        auto record = f.Scene().Recordings().itemRecords[0];
        record->volRecord = stored;
        f.Game().posCanvas = PosCanvas::ListRecord;
        const std::size_t from = f.Output().size();
        f.Scene().Review().Show(0, record);
        f.Wait(2.0);
        ASSERT_GT(f.Output().size(), from);
        const auto [low, high] = std::minmax_element(f.Output().begin() + from, f.Output().end());
        EXPECT_GE(*low, 0.0f);
        EXPECT_NEAR(*high, stored > 0 ? loudest : 0.0f, 1e-6f);
        EXPECT_TRUE(f.Log().Contains(platform::LogLevel::Warning, "voice volume"));
    }
}

TEST(TakeReviewTest, EditModeClosesOnATakeItCannotLoad) {
    for (const std::string name :
         {"../outside.wav", "sub/take.wav", "..", "missing.wav", "not a sound.wav"}) {
        TakeFixture f;
        WriteFile(f.Takes() / ".." / "outside.wav", "not inside the recordings folder");
        WriteFile(f.Takes() / "not a sound.wav", "no WAV header");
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
