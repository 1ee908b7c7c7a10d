#include "browse/RecordListManager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "browse/ItemSongRecord.h"
#include "platform/WavWriter.h"
#include "recording/JsonHelper.h"
#include "tests/scenarios/support/HomeFixture.h"
#include "tests/support/TempFolder.h"

namespace {
using browse::RecordListManager;
using core::AppControl;
using recording::ItemRecord;
using recording::JsonHelper;
using recording::RecordFolder;
using recording::RecordingsStore;

namespace fs = std::filesystem;

constexpr int kRate = HeadlessHome::kSampleRate;
// Every sample of a fixture take; read back from 16 bits it is a little off.
constexpr float kTakeSample = 0.25f;

// The tests fill these fields by position, so a changed order would silently give values another
// meaning.
struct Take {
    std::string title;
    float seconds = 1.0f;
    float correction = 0.0f;
    std::string song = "Midis/song1.mid";
    float volMidi = 1.0f;
    float volRecord = 1.0f;
};

std::shared_ptr<ItemRecord> RecordOf(const Take& take, int number) {
    auto record = std::make_shared<ItemRecord>();
    // The number completes the day in the file name and the date, so it has to be a single digit:
    // 1 gives "Record_20261211_083807.wav" and "2026/12/11 08:38:07".
    record->index = number;
    record->title = take.title;
    record->artist = "Artist " + std::to_string(number);
    record->filePathRecorder = "Record_2026121" + std::to_string(number) + "_083807.wav";
    record->fileMidi = take.song;
    record->volMidi = take.volMidi;
    record->volRecord = take.volRecord;
    record->correction = take.correction;
    record->dateTime = "2026/12/1" + std::to_string(number) + " 08:38:07";
    return record;
}

// The home scene of an installation with saved takes: their WAV files in the recordings folder
// and their store file as the store writes it, read at the start like any other run.
class RecordingsHome : public HomeFixture {
public:
    explicit RecordingsHome(const std::vector<Take>& takes,
                            const std::vector<TestSong>& songs = SampleSongs())
        : HomeFixture(songs) {
        for (std::size_t i = 0; i < takes.size(); ++i) {
            auto record = RecordOf(takes[i], static_cast<int>(i + 1));
            const std::vector<float> samples(
                static_cast<std::size_t>(std::lround(takes[i].seconds * kRate)), kTakeSample);
            std::string error;
            EXPECT_TRUE(platform::WavWriter::WriteFile(TakePath(*record), samples, kRate, 1, error))
                << error;
            Store().itemRecords.push_back(record);
        }
        if (!takes.empty()) {
            EXPECT_TRUE(Store().SaveDataRecord());
        }
        Restart();
        Frames(1);  // the store's file is read
    }

    RecordingsStore& Store() { return Scene().Recordings(); }
    RecordListManager& List() { return Scene().RecordList(); }
    fs::path Folder() { return Scene().Folder().GetFolderSaveRecord(); }
    fs::path TakePath(const ItemRecord& record) { return Folder() / record.filePathRecorder; }
    bool VoicePlaying() { return List().playback.VoicePlaying(); }
    bool MusicPlaying() { return Game().IsPlayerPlaying(); }

    void Open() { Press("Menu/Recordings"); }
    std::string Row(int row, const std::string& child) {
        return "ListRecord/Scroll/row" + std::to_string(row) + "/" + child;
    }
    platform::ui::HeadlessListView& Rows() {
        return static_cast<platform::ui::HeadlessListView&>(El("ListRecord/Scroll"));
    }
    std::vector<std::string> Column(const std::string& child) {
        std::vector<std::string> texts;
        for (int row = 0; row < Rows().Shown(); ++row)
            texts.push_back(El(Row(row, child)).Text());
        return texts;
    }
    // Advances frame by frame until `condition` holds; the frames it took, or -1 after `limit`.
    template <typename Condition>
    int FramesUntil(Condition condition, int limit = 600) {
        for (int frames = 0; frames <= limit; ++frames) {
            if (condition())
                return frames;
            Frames(1);
        }
        return -1;
    }
};

const std::vector<Take> kThreeTakes = {{"Love Me Tender"}, {"Night Fever"}, {"Crazy"}};

TEST(RecordListManagerTest, OpeningTheListStopsTheSongAndShowsTheTakesInSavedOrderFromOne) {
    RecordingsHome f(kThreeTakes);
    f.Game().PlaytSong(*f.Songs()[2]);
    ASSERT_TRUE(f.MusicPlaying());
    f.Scene().Player().IsRecord(true);
    // Takes up the host calls made so far, so that the exact comparison below sees just what
    // opening the list causes.
    f.HostMethods();

    f.Open();
    EXPECT_EQ(f.HostMethods(), std::vector<std::string>{"showInterstitialsAD"});
    EXPECT_FALSE(f.MusicPlaying());
    EXPECT_FALSE(f.Scene().Player().IsRecord());
    EXPECT_EQ(f.Game().posCanvas, AppControl::PosCanvas::ListRecord);
    EXPECT_EQ(f.El("ListRecord").LastTrigger(), "Up");
    EXPECT_EQ(f.El("ListSong").LastTrigger(), "Out");
    EXPECT_EQ(f.El("Menu").LastTrigger(), "FadeOut");

    // Rows are addressed from 0 while the numbers on them start at 1.
    EXPECT_EQ(f.Column("Number"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(f.Column("Title"),
              (std::vector<std::string>{"Love Me Tender", "Night Fever", "Crazy"}));
    EXPECT_EQ(f.Column("Artist"), (std::vector<std::string>{"Artist 1", "Artist 2", "Artist 3"}));
    EXPECT_EQ(f.Column("Date"),
              (std::vector<std::string>{"2026/12/11 08:38:07", "2026/12/12 08:38:07",
                                        "2026/12/13 08:38:07"}));
    for (int row = 0; row < 3; ++row) {
        EXPECT_TRUE(f.El(f.Row(row, "Play")).IsShown());
        EXPECT_FALSE(f.El(f.Row(row, "Stop")).IsShown());
        EXPECT_FALSE(f.El(f.Row(row, "delete_panel")).IsShown());
        EXPECT_FALSE(f.El(f.Row(row, "animPlaying")).GetBool("Play"));
    }
    EXPECT_EQ(f.List().OnHeightItem(1), 225.0f);
}

// A take starts 0.1 s after its voice is loaded (the load completes in the next frame), with its
// stored volumes and correction; while both parts play its row shows Stop, and when one part
// has ended and the other was stopped it shows Play again. (How the parts line up and end is
// the take playback's own.)
TEST(RecordListManagerTest, ATakePlaysWithItsStoredSettingsAndItsRowFollowsIt) {
    RecordingsHome f({{"Love Me Tender", 1.0f, 0.5f, "Midis/song1.mid", 0.75f, 0.5f}});
    f.Open();
    f.Press(f.Row(0, "Play"));
    EXPECT_EQ(f.FramesUntil([&] { return f.VoicePlaying(); }), 1 + 6);
    EXPECT_FALSE(f.MusicPlaying());
    EXPECT_FALSE(f.List().isPlayRecorder);
    EXPECT_EQ(f.FramesUntil([&] { return f.MusicPlaying(); }), 30);
    EXPECT_TRUE(f.List().isPlayRecorder);
    EXPECT_EQ(f.List().itemSelected, 0);
    EXPECT_FLOAT_EQ(f.Synth().Volume(), 0.75f);
    f.Frames(1);
    EXPECT_NEAR(*std::max_element(f.Output().begin(), f.Output().end()), kTakeSample * 0.5f, 1e-4f);
    EXPECT_TRUE(f.El(f.Row(0, "Stop")).IsShown());
    EXPECT_FALSE(f.El(f.Row(0, "Play")).IsShown());
    EXPECT_TRUE(f.El(f.Row(0, "animPlaying")).GetBool("Play"));

    ASSERT_GE(f.FramesUntil([&] { return !f.MusicPlaying(); }), 0);
    EXPECT_FALSE(f.VoicePlaying());
    EXPECT_FALSE(f.List().isPlayRecorder);
    f.Frames(1);
    EXPECT_TRUE(f.El(f.Row(0, "Play")).IsShown());
    EXPECT_FALSE(f.El(f.Row(0, "Stop")).IsShown());
    EXPECT_FALSE(f.El(f.Row(0, "animPlaying")).GetBool("Play"));
}

// A take of a song of the singer's own names the song by its file's path: while the file is
// there the take plays with it, and once it is gone the row says so and the voice plays alone,
// to its end.
TEST(RecordListManagerTest, ATakeWhoseOwnSongFileIsGoneSaysSoAndPlaysItsVoice) {
    TempFolder own;
    const fs::path song = own.Path() / "mine.mid";
    const std::vector<std::uint8_t> bytes = SongMidi(SampleSongs()[0]);
    WriteFile(song, std::string(bytes.begin(), bytes.end()));
    RecordingsHome f({{"Mine", 2.0f, 0.0f, song.string()}});
    f.Open();
    EXPECT_EQ(f.El(f.Row(0, "Artist")).Text(), "Artist 1");
    f.Press(f.Row(0, "Play"));
    ASSERT_GE(f.FramesUntil([&] { return f.MusicPlaying(); }), 0);
    f.Press(f.Row(0, "Stop"));

    fs::remove(song);
    f.Scene().RecordList().UpdateVisible();
    EXPECT_EQ(f.El(f.Row(0, "Artist")).Text(), browse::ItemSongRecord::kSongMissing);
    f.Press(f.Row(0, "Play"));
    ASSERT_GE(f.FramesUntil([&] { return f.VoicePlaying(); }), 0);
    f.Frames(60);
    EXPECT_TRUE(f.VoicePlaying());
    EXPECT_FALSE(f.MusicPlaying());
    EXPECT_GE(f.FramesUntil([&] { return !f.VoicePlaying(); }), 30);
}

TEST(RecordListManagerTest, ClosingTheListStopsTheTakeAndWhatItHadStillToStart) {
    // The three moments fall before the first part has started, while the voice plays and the
    // music still waits, and while both play.
    for (const double closeAfter : {0.05, 0.5, 1.5}) {
        SCOPED_TRACE(closeAfter);
        RecordingsHome f({{"Love Me Tender", 5.0f, 1.0f}});
        f.Open();
        f.Press(f.Row(0, "Play"));
        f.Wait(closeAfter);
        f.Press("ListRecord/Close");
        EXPECT_FALSE(f.VoicePlaying());
        EXPECT_FALSE(f.MusicPlaying());
        EXPECT_EQ(f.List().itemSelected, -1);
        EXPECT_EQ(f.List().itemSongSelected, nullptr);
        EXPECT_EQ(f.Game().posCanvas, AppControl::PosCanvas::ListSong);
        EXPECT_EQ(f.El("ListRecord").LastTrigger(), "Down");
        EXPECT_EQ(f.El("ListSong").LastTrigger(), "In");
        // Outlasts the latest pending start: the music is due about 1.1 s after the press on Play.
        // Unlike Stop, closing drops that start as well.
        f.Wait(2.0);
        EXPECT_FALSE(f.VoicePlaying());
        EXPECT_FALSE(f.MusicPlaying());
    }
}

// Loads are not cancelled: of two quick taps the take loaded last plays, also once the list has
// been closed; with the song list in front the rows keep their look.
TEST(RecordListManagerTest, TheTakeLoadedLastPlaysEvenAfterTheListWasClosed) {
    RecordingsHome f(kThreeTakes);
    f.Open();
    f.Press(f.Row(0, "Play"));
    f.Press(f.Row(1, "Play"));
    f.Press("ListRecord/Close");
    ASSERT_GE(f.FramesUntil([&] { return f.List().isPlayRecorder; }), 0);
    EXPECT_TRUE(f.VoicePlaying());
    EXPECT_TRUE(f.MusicPlaying());
    // Closing resets the selection to -1, as the test above shows, and the completed load sets it
    // again. Row 1 was pressed after row 0, and its take is the one that remains.
    EXPECT_EQ(f.List().itemSelected, 1);
    EXPECT_EQ(f.List().itemSongSelected, f.Store().itemRecords[1]);
    EXPECT_EQ(f.Game().posCanvas, AppControl::PosCanvas::ListSong);
    // The list is off screen: its rows were filled last while nothing played.
    f.Frames(1);
    EXPECT_TRUE(f.El(f.Row(1, "Play")).IsActive());
    EXPECT_FALSE(f.El(f.Row(1, "Stop")).IsActive());
}

TEST(RecordListManagerTest, SettingsStopTheTakeAndOpenItsRecordAtItsPosition) {
    RecordingsHome f(kThreeTakes);
    std::vector<std::pair<int, std::shared_ptr<ItemRecord>>> opened;
    // The check sits inside the callback because the take has to be silent before the settings
    // open, not merely afterwards.
    f.List().openSettings = [&](int position, std::shared_ptr<ItemRecord> record) {
        EXPECT_FALSE(f.VoicePlaying() || f.MusicPlaying());
        opened.emplace_back(position, std::move(record));
    };
    f.Open();
    f.Press(f.Row(2, "Play"));
    ASSERT_GE(f.FramesUntil([&] { return f.List().isPlayRecorder; }), 0);
    f.Press(f.Row(2, "Setting"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, 2);
    // Compares pointers: the callback receives the store's own record and not a copy.
    EXPECT_EQ(opened[0].second, f.Store().itemRecords[2]);
    EXPECT_FALSE(f.List().isPlayRecorder);
}

// Reads the file as raw bytes, so comparisons are exact; a file that cannot be opened gives an
// empty string.
std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(RecordListManagerTest, DeleteAsksOnTheRowThenRemovesTakeAndRecordAndRewritesTheStore) {
    RecordingsHome f(kThreeTakes);
    // The copied pointers keep removed records alive, so that their paths can still be formed
    // after the delete.
    const auto records = f.Store().itemRecords;
    f.Open();
    f.Press(f.Row(1, "Play"));
    ASSERT_GE(f.FramesUntil([&] { return f.List().isPlayRecorder; }), 0);

    f.Press(f.Row(1, "Delete"));
    EXPECT_FALSE(f.VoicePlaying());
    EXPECT_FALSE(f.MusicPlaying());
    EXPECT_TRUE(f.El(f.Row(1, "delete_panel")).IsShown());
    f.Press(f.Row(1, "delete_panel/Cancel"));
    EXPECT_FALSE(f.El(f.Row(1, "delete_panel")).IsShown());
    EXPECT_EQ(f.Store().itemRecords.size(), 3u);

    f.Press(f.Row(1, "Delete"));
    f.Press(f.Row(1, "delete_panel/Yes"));
    EXPECT_FALSE(fs::exists(f.TakePath(*records[1])));
    EXPECT_TRUE(fs::exists(f.TakePath(*records[0])));
    EXPECT_EQ(f.Store().itemRecords, (std::vector{records[0], records[2]}));
    EXPECT_EQ(FileText(f.Store().FilePath()), JsonHelper::ToJson(f.Store().itemRecords));
    // The numbers close up: "Crazy" was saved as number 3 and now shows 2.
    EXPECT_EQ(f.Column("Number"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(f.Column("Title"), (std::vector<std::string>{"Love Me Tender", "Crazy"}));
    // "Crazy" has moved into row 1, where the panel was open, and must not inherit it.
    EXPECT_FALSE(f.El(f.Row(1, "delete_panel")).IsShown());

    // A take whose file is already gone still loses its record.
    fs::remove(f.TakePath(*records[2]));
    // Row 0 is right both times because the remaining record moves up. The first pass deletes
    // "Love Me Tender", the second "Crazy", whose file is gone.
    for (int left = 2; left > 0; --left) {
        f.Press(f.Row(0, "Delete"));
        f.Press(f.Row(0, "delete_panel/Yes"));
    }
    EXPECT_TRUE(f.Store().itemRecords.empty());
    EXPECT_EQ(f.Rows().Count(), 0);
    // Deleting the last record removes the store's file instead of leaving an empty list in it.
    EXPECT_FALSE(fs::exists(f.Store().FilePath()));
    EXPECT_TRUE(fs::is_empty(f.Folder()));
}

TEST(RecordListManagerTest, ATakeThatCannotBeDeletedKeepsItsRecording) {
    RecordingsHome f(kThreeTakes);
    const auto records = f.Store().itemRecords;
    const std::string storeText = FileText(f.Store().FilePath());
    // A folder in the take's place, with something in it, cannot be removed as a file.
    const fs::path take = f.TakePath(*records[0]);
    fs::remove(take);
    fs::create_directories(take / "inside");
    f.Open();
    f.Press(f.Row(0, "Delete"));
    f.Press(f.Row(0, "delete_panel/Yes"));
    // When the removal fails, the record stays and the store file is not rewritten, so the take on
    // disk keeps its entry in the list.
    EXPECT_EQ(f.Store().itemRecords, records);
    EXPECT_EQ(FileText(f.Store().FilePath()), storeText);
    EXPECT_TRUE(fs::exists(take / "inside"));
    EXPECT_TRUE(f.Log().Contains(platform::LogLevel::Error, take.string()));
}

TEST(RecordListManagerTest, ATakeThatCannotBeReadGivesTheToastAndPlaysNothing) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> spoil;
    };
    const std::vector<Case> cases = {
        {"missing", [](const fs::path& take) { fs::remove(take); }},
        {"not a WAV", [](const fs::path& take) { std::ofstream(take) << "not a sound"; }},
        {"a folder",
         [](const fs::path& take) {
             fs::remove(take);
             fs::create_directory(take);
         }},
        {"a pipe",
         [](const fs::path& take) {
             fs::remove(take);
             ASSERT_EQ(mkfifo(take.c_str(), 0600), 0);
         }},
        // Sparse, so it takes no room: longer than any take the recorder writes.
        {"larger than a take",
         [](const fs::path& take) { fs::resize_file(take, RecordFolder::kMostTakeBytes + 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingsHome f({{"Love Me Tender"}});
        const fs::path take = f.TakePath(*f.Store().itemRecords[0]);
        c.spoil(take);
        f.Open();
        f.Toasts();
        f.Press(f.Row(0, "Play"));
        f.Wait(1.0);
        EXPECT_EQ(f.Toasts(), std::vector<std::string>{"Cannot play item record!!"});
        EXPECT_TRUE(f.Log().Contains(platform::LogLevel::Error, take.string()));
        EXPECT_FALSE(f.VoicePlaying());
        EXPECT_FALSE(f.MusicPlaying());
        EXPECT_EQ(f.List().itemSelected, -1);
        EXPECT_TRUE(f.El(f.Row(0, "Play")).IsShown());
    }
}

// A record's take name comes from a file, so one that leaves the recordings folder names a file
// that is neither opened nor deleted; the record is listed and can be deleted.
TEST(RecordListManagerTest, ATakeNameOutsideTheRecordingsFolderIsNeverOpenedOrDeleted) {
    const std::vector<std::string> names = {"../outside.wav", "sub/../../outside.wav", "..", ""};
    for (const std::string& given : names) {
        RecordingsHome f({{"Love Me Tender"}});
        const fs::path outside = f.Folder().parent_path() / "outside.wav";
        // The last name is the outside file's own absolute path.
        const std::string name = given.empty() ? outside.string() : given;
        SCOPED_TRACE(name);
        std::string error;
        ASSERT_TRUE(platform::WavWriter::WriteFile(outside, std::vector<float>(kRate, kTakeSample),
                                                   kRate, 1, error));
        // The store refuses such names in its file, so the record is put in by hand.
        f.Store().itemRecords[0]->filePathRecorder = name;
        f.Open();
        EXPECT_EQ(f.El(f.Row(0, "Title")).Text(), "Love Me Tender");
        f.Toasts();

        f.Press(f.Row(0, "Play"));
        f.Wait(1.0);
        EXPECT_EQ(f.Toasts(), std::vector<std::string>{"Cannot play item record!!"});
        EXPECT_FALSE(f.VoicePlaying());
        EXPECT_FALSE(f.MusicPlaying());

        f.Press(f.Row(0, "Delete"));
        f.Press(f.Row(0, "delete_panel/Yes"));
        EXPECT_TRUE(fs::exists(outside));
        EXPECT_TRUE(fs::exists(f.Folder() / "Record_20261211_083807.wav"));
        EXPECT_TRUE(f.Store().itemRecords.empty());
        EXPECT_FALSE(fs::exists(f.Store().FilePath()));
    }
}

}  // namespace
