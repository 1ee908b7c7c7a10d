#include "recording/TakeRecovery.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "browse/ItemSongRecord.h"
#include "recording/JsonHelper.h"
#include "tests/recording/TakeFixture.h"
#include "tests/support/FileSizeLimit.h"

namespace {
using browse::ItemSongRecord;
using recording::ItemRecord;
using recording::JsonHelper;
using recording::RecordFolder;
using recording::TakeRecovery;

namespace fs = std::filesystem;

const std::string kFirst = "Record_20261218_083807.wav";
const std::string kSecond = "Record_20261218_083807_2.wav";

// Runs `step` in a child process, the app on the same installation, which the kernel kills
// (SIGXFSZ) at its first write of a file beyond `bytes`: a crash at that very write. The
// signal that ended the child; 0 when it was not killed.
int KilledAtAWriteBeyond(rlim_t bytes, const std::function<void()>& step) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        rlimit size{};
        ::getrlimit(RLIMIT_FSIZE, &size);
        size.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &size);
        step();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

class RecoveryFixture : public TakeFixture {
public:
    // Records a take of the first song and saves it.
    void SaveTake() {
        RecordTake(1.0);
        Press("RecordStop/Save");
    }
    void OpenList() { Press("Menu/Recordings"); }
    std::vector<std::string> Column(const std::string& child) {
        std::vector<std::string> texts;
        const auto& rows = static_cast<platform::ui::HeadlessListView&>(El("ListRecord/Scroll"));
        for (int row = 0; row < rows.Shown(); ++row)
            texts.push_back(El(Row(row, child)).Text());
        return texts;
    }
    static std::string Row(int row, const std::string& child) {
        return "ListRecord/Scroll/row" + std::to_string(row) + "/" + child;
    }
    std::vector<std::string> TakeNames() {
        std::vector<std::string> names;
        for (const auto& record : Scene().Recordings().itemRecords)
            names.push_back(record->filePathRecorder);
        return names;
    }
    // The store file holds the list the app has.
    void ExpectStoreOnDisk() {
        EXPECT_EQ(Text(StoreFile()), JsonHelper::ToJson(Scene().Recordings().itemRecords));
    }
    bool AnyNote() {
        for (const auto& entry : fs::directory_iterator(Takes())) {
            if (entry.path().extension() == TakeRecovery::kNoteSuffix)
                return true;
        }
        return false;
    }
};

// Save gives the take its name and then rewrites the store; a crash at the store's write leaves
// a take no record names, and the next start lists it again with its song.
TEST(TakeRecoveryTest, ATakeWhoseSaveCrashedBeforeTheStoreWasWrittenIsListedAtTheNextStart) {
    RecoveryFixture f;
    f.SaveTake();
    const auto stored = fs::file_size(f.StoreFile());
    f.RecordTake(1.0);
    // The note (one record) fits; the store of two records does not.
    EXPECT_EQ(KilledAtAWriteBeyond(stored + 64, [&] { f.Press("RecordStop/Save"); }), SIGXFSZ);
    ASSERT_TRUE(fs::exists(f.Takes() / kSecond));
    EXPECT_EQ(fs::file_size(f.StoreFile()), stored);

    f.Restart();
    f.Frames(2);
    ASSERT_EQ(f.TakeNames(), (std::vector<std::string>{kFirst, kSecond}));
    const ItemRecord& recovered = *f.Scene().Recordings().itemRecords[1];
    EXPECT_EQ(recovered.title, "Love Me Tender");
    EXPECT_EQ(recovered.artist, "Elvis Presley");
    EXPECT_EQ(recovered.fileMidi, "Midis/song1.mid");
    EXPECT_EQ(recovered.dateTime, "2026/12/18 08:38:07");
    f.ExpectStoreOnDisk();
    EXPECT_FALSE(f.AnyNote());
    f.OpenList();
    EXPECT_EQ(f.Column("Artist"), (std::vector<std::string>{"Elvis Presley", "Elvis Presley"}));
}

// A deletion removes the take and then rewrites the store; a crash at the store's write leaves a
// record whose take is gone: its row stays, marked, and playing it says it cannot.
TEST(TakeRecoveryTest, ARecordWhoseDeletionCrashedKeepsItsRowMarkedAsMissing) {
    RecoveryFixture f;
    f.SaveTake();
    f.SaveTake();
    f.OpenList();
    f.Press(RecoveryFixture::Row(0, "Delete"));
    EXPECT_EQ(
        KilledAtAWriteBeyond(16, [&] { f.Press(RecoveryFixture::Row(0, "delete_panel/Yes")); }),
        SIGXFSZ);
    ASSERT_FALSE(fs::exists(f.Takes() / kFirst));

    f.Restart();
    f.Frames(2);
    ASSERT_EQ(f.TakeNames(), (std::vector<std::string>{kFirst, kSecond}));
    EXPECT_TRUE(fs::exists(f.Takes() / kSecond));
    f.OpenList();
    EXPECT_EQ(f.Column("Title"), (std::vector<std::string>{"Love Me Tender", "Love Me Tender"}));
    EXPECT_EQ(f.Column("Artist"),
              (std::vector<std::string>{ItemSongRecord::kTakeMissing, "Elvis Presley"}));
    f.Toasts();
    f.Press(RecoveryFixture::Row(0, "Play"));
    f.Frames(3);
    EXPECT_EQ(f.Toasts(), std::vector<std::string>{"Cannot play item record!!"});

    // The row can go for good.
    f.Press(RecoveryFixture::Row(0, "Delete"));
    f.Press(RecoveryFixture::Row(0, "delete_panel/Yes"));
    EXPECT_EQ(f.TakeNames(), std::vector<std::string>{kSecond});
    f.ExpectStoreOnDisk();
}

// With room for the take but not for the store, Save says the list could not be written, never
// that it succeeded; the take is listed again at the next start, with its song's names when its
// note could be written and as a recovered take at the file's time when not even that could.
TEST(TakeRecoveryTest, AFullDiskSaysWhatWasNotWrittenAndTheTakeIsListedAtTheNextStart) {
    struct Case {
        const char* what;
        bool noteFits;
        const char* title;
        const char* artist;
    };
    const std::vector<Case> cases = {
        {"room for the note", true, "Love Me Tender", "Elvis Presley"},
        {"no room at all", false, TakeRecovery::kRecoveredTitle, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecoveryFixture f;
        f.SaveTake();
        const auto stored = fs::file_size(f.StoreFile());
        f.RecordTake(1.0);
        std::optional<FileSizeLimit> full;
        full.emplace(c.noteFits ? stored + 64 : 0);
        f.Toasts();
        f.Press("RecordStop/Save");
        EXPECT_EQ(f.Toasts(), std::vector<std::string>{"The recordings list could not be "
                                                       "written: it is kept until the next save"});
        ASSERT_TRUE(fs::exists(f.Takes() / kSecond));
        EXPECT_EQ(fs::file_size(f.StoreFile()), stored);

        // The take's file time, for a take without its note: the evening its review opened.
        std::tm evening{};
        evening.tm_year = 2026 - 1900;
        evening.tm_mon = 11;
        evening.tm_mday = 18;
        evening.tm_hour = 21;
        evening.tm_min = 5;
        evening.tm_sec = 9;
        evening.tm_isdst = -1;
        fs::last_write_time(f.Takes() / kSecond,
                            std::chrono::file_clock::from_sys(
                                std::chrono::system_clock::from_time_t(std::mktime(&evening))));
        // The disk stays full while the app ends, so its last save fails too.
        f.Restart([&](const fs::path&) { full.reset(); });
        f.Frames(2);
        ASSERT_EQ(f.TakeNames(), (std::vector<std::string>{kFirst, kSecond}));
        const ItemRecord& recovered = *f.Scene().Recordings().itemRecords[1];
        EXPECT_EQ(recovered.title, c.title);
        EXPECT_EQ(recovered.artist, c.artist);
        EXPECT_EQ(recovered.dateTime, c.noteFits ? "2026/12/18 08:38:07" : "2026/12/18 09:05:09");
        f.ExpectStoreOnDisk();
        EXPECT_FALSE(f.AnyNote());
    }
    {
        SCOPED_TRACE("no room for the take");
        RecoveryFixture f;
        f.Game().PlaytSong(*f.Songs()[0]);
        f.Press("Player/Record");
        f.Wait(1.0);
        const FileSizeLimit full(1000);
        f.Toasts();
        f.Press("Player/Record");
        f.Frames(3);
        EXPECT_EQ(f.Toasts(), std::vector<std::string>{
                                  "The take could not be saved: the file could not be written"});
        EXPECT_NE(f.El("RecordStop").LastTrigger(), "FadeIn");
    }
}

// What the next start finds in the recordings folder: every saved take is listed, the notes of
// listed takes go, and nothing else is touched.
TEST(TakeRecoveryTest, AtStartEveryTakeIsListedAndNothingIsDeleted) {
    RecoveryFixture f;
    f.SaveTake();
    f.Restart([](const fs::path& data) {
        const fs::path takes = data / RecordFolder::kFolderName;
        WriteFile(takes / "Record_20261218_083807.wav.json", "a stale note of a listed take");
        WriteFile(takes / "Record_20261219_090000.wav", "a take with its note");
        ItemRecord noted;
        noted.title = "Night Fever";
        noted.artist = "Bee Gees";
        noted.filePathRecorder = "Record_elsewhere.wav";  // the file's own name wins
        noted.volMidi = 0.5f;
        WriteFile(takes / "Record_20261219_090000.wav.json", noted.ToJson().dump());
        WriteFile(takes / "Record_20261220_090000.wav", "a take whose note is spoilt");
        WriteFile(takes / "Record_20261220_090000.wav.json", "{\"title\":7}");
        WriteFile(takes / "tempRecorderFile.wav", "the last unsaved take");
        WriteFile(takes / "Other.wav", "no saved take's name");
    });
    f.Frames(2);
    ASSERT_EQ(f.TakeNames(), (std::vector<std::string>{kFirst, "Record_20261219_090000.wav",
                                                       "Record_20261220_090000.wav"}));
    const auto& records = f.Scene().Recordings().itemRecords;
    EXPECT_EQ(records[1]->title, "Night Fever");
    EXPECT_EQ(records[1]->volMidi, 0.5f);
    EXPECT_EQ(records[2]->title, TakeRecovery::kRecoveredTitle);
    EXPECT_EQ(records[2]->volMidi, 1.0f);
    EXPECT_EQ(records[2]->volRecord, 1.0f);
    f.ExpectStoreOnDisk();
    EXPECT_FALSE(f.AnyNote());
    for (const char* kept : {"Record_20261218_083807.wav", "Record_20261219_090000.wav",
                             "Record_20261220_090000.wav", "tempRecorderFile.wav", "Other.wav"})
        EXPECT_TRUE(fs::exists(f.Takes() / kept)) << kept;

    f.OpenList();
    EXPECT_EQ(f.Column("Artist"), (std::vector<std::string>{"Elvis Presley", "Bee Gees", ""}));
}

}  // namespace
