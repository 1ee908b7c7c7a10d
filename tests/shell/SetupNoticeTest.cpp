/*
 * Checks the notice card that lists set-up problems. Checks made before Start collect problems,
 * and Start then shows the card with one line for each, or hides it when there are none. A problem
 * reported later brings the card up at once. Close hides the card but keeps the problems, so a
 * play dropped for want of a SoundFont can show it again.
 */
#include "shell/SetupNotice.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/headless/MemoryLog.h"
#include "platform/headless/ui/HeadlessElement.h"
#include "tests/support/TempFolder.h"

namespace {
using shell::SetupNotice;

// The log is declared before the notice because the notice is constructed with it.
struct Notice {
    platform::MemoryLog log;
    platform::ui::HeadlessElement card;
    platform::ui::HeadlessElement text;
    SetupNotice notice{log};

    Notice() {
        notice.notice = &card;
        notice.text = &text;
        // The card begins visible, so a test that finds it hidden proves that the notice hid it.
        card.SetActive(true);
    }
};

// A path below a regular file, which cannot become a folder whoever asks, root included.
std::filesystem::path BelowAFile(const TempFolder& folder) {
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // path is used.
    std::ofstream(folder.Path() / "file") << "x";
    return folder.Path() / "file" / "data";
}

// Each text names the subject, what goes wrong, and the one thing to do.
TEST(SetupNoticeTest, EachProblemSaysWhatIsWrongAndWhatToDo) {
    EXPECT_EQ(SetupNotice::NoSoundFont("/usr/share/sounds/sf2/TimGM6mb.sf2"),
              "No SoundFont at /usr/share/sounds/sf2/TimGM6mb.sf2: songs cannot play. Install "
              "timgm6mb-soundfont or start with --soundfont FILE.");
    EXPECT_EQ(SetupNotice::UnreadableSoundFont("/tmp/broken.sf2"),
              "The SoundFont /tmp/broken.sf2 cannot be read: songs cannot play. Start with "
              "--soundfont FILE, an SF2 or SF3 file.");
    EXPECT_EQ(SetupNotice::NoSoundOutput(),
              "No sound server answers: songs play silently. Start PulseAudio or PipeWire (see "
              "the README).");
    EXPECT_EQ(SetupNotice::DataFolderNotWritable("/mnt/ro/karaoke"),
              "The data folder /mnt/ro/karaoke cannot be written: takes and settings are not "
              "kept. Start with --data DIR on a writable disk.");
}

TEST(SetupNoticeTest, AWriteProbeLeavesAWritableFolderAsItWasAndRefusesOneBelowAFile) {
    TempFolder folder;
    std::string error;
    EXPECT_TRUE(SetupNotice::CanWrite(folder.Path() / "new" / "data", error)) << error;
    // The probe may create the missing folders, but it must leave no test file behind.
    EXPECT_TRUE(NamesIn(folder.Path() / "new" / "data").empty());

    const auto blocked = BelowAFile(folder);
    EXPECT_FALSE(SetupNotice::CanWrite(blocked, error));
    // The error has to name the path, so that the user can tell which folder was refused.
    EXPECT_NE(error.find(blocked.string()), std::string::npos) << error;
    // An existing regular file is refused as well: being there is not enough, it must be a folder.
    EXPECT_FALSE(SetupNotice::CanWrite(folder.Path() / "file", error));
}

TEST(SetupNoticeTest, ASetUpWithoutProblemsShowsNoNotice) {
    TempFolder data;
    Notice n;
    n.notice.CheckDataFolder(data.Path());
    // The file does not exist, yet a successful load raises no problem.
    n.notice.SoundFontLoaded("/any.sf2", true);
    n.notice.SoundOutput(true);
    n.notice.Start();
    n.notice.PlayDropped();
    EXPECT_FALSE(n.card.IsActive());
    EXPECT_TRUE(n.notice.Problems().empty());
}

// The SoundFont checks tell a missing file from one that is there but does not load.
TEST(SetupNoticeTest, EveryProblemFoundIsOneLineOfTheNoticeFromTheStartOn) {
    TempFolder folder;
    const auto unreadable = folder.Path() / "broken.sf2";
    // The file must exist: with the same failed load, a missing one would give the NoSoundFont
    // text instead.
    std::ofstream(unreadable) << "not a SoundFont";
    Notice n;
    n.notice.CheckDataFolder(BelowAFile(folder));
    n.notice.SoundFontLoaded(unreadable.string(), false);
    n.notice.Start();
    EXPECT_TRUE(n.card.IsActive());
    // Lines stand in the order the problems were found, joined by a line break with none at the
    // end.
    EXPECT_EQ(n.text.Text(), SetupNotice::DataFolderNotWritable(folder.Path() / "file" / "data") +
                                 "\n" + SetupNotice::UnreadableSoundFont(unreadable.string()));
    EXPECT_TRUE(n.log.Contains(platform::LogLevel::Error, "data folder"));

    // Found after the start, as the sound opens: on screen at once.
    n.notice.Close();
    n.notice.SoundOutput(false);
    EXPECT_TRUE(n.card.IsActive());
    EXPECT_EQ(n.notice.Problems().back(), SetupNotice::NoSoundOutput());
}

TEST(SetupNoticeTest, APlayThatTheMissingSoundFontStopsShowsTheClosedNoticeAgain) {
    Notice n;
    n.notice.SoundFontLoaded("/nonexistent.sf2", false);
    n.notice.Start();
    EXPECT_EQ(n.text.Text(), SetupNotice::NoSoundFont("/nonexistent.sf2"));
    n.notice.Close();
    EXPECT_FALSE(n.card.IsActive());
    // The problem is still held after Close, so the card returns with the same text and no new
    // check.
    n.notice.PlayDropped();
    EXPECT_TRUE(n.card.IsActive());
    EXPECT_EQ(n.text.Text(), SetupNotice::NoSoundFont("/nonexistent.sf2"));
}

// Without a SoundFont problem a dropped play is the SoundFont still loading: nothing to say.
TEST(SetupNoticeTest, ADroppedPlayWithOnlyOtherProblemsLeavesTheClosedNoticeClosed) {
    Notice n;
    n.notice.SoundOutput(false);
    n.notice.Start();
    n.notice.Close();
    n.notice.PlayDropped();
    EXPECT_FALSE(n.card.IsActive());
}

}  // namespace
