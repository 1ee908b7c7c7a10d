/*
 * Plays the player panel through the whole app: its tutorial, its titles, and the record button
 * from first press to finished take. Presses and waits go through the fixture, and the results are
 * read from the screen elements, the toasts, the calls to the host and the temporary take on disk.
 * A take begins only after the microphone and folder are found usable, and it ends by button, by
 * leaving the panel or when the song stops with the player in front. The review panel opens some
 * frames after the stop, once the file has been read back.
 */
#include "recording/PlayerManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/recording/TakeFixture.h"
#include "tests/scenarios/support/HomeFixture.h"

namespace {
using controller::GameManager;
using recording::PlayerManager;

bool TutorialOnScreen(HomeFixture& f) {
    return f.El("Player/SceneTutorrialPlayer/Pop1").IsShown();
}

TEST(PlayerManagerTest, ShowsItsTutorialTheFirstTimeItOpensFromTheList) {
    HomeFixture f;
    f.Game().PlaytSong(*f.Songs()[0]);
    f.Wait(1.5);
    EXPECT_TRUE(TutorialOnScreen(f));
    // The tutorial has two pages, and closing the second is what dismisses it.
    f.Press("Player/SceneTutorrialPlayer/Pop1/Next");
    f.Press("Player/SceneTutorrialPlayer/Pop2/Close");
    f.Wait(1.0);
    EXPECT_FALSE(f.El("Player/SceneTutorrialPlayer").IsShown());

    f.Game().ChangeToListScene();
    // The second opening uses another song, so the tutorial is shown once for the app and not once
    // for each song.
    f.Game().PlaytSong(*f.Songs()[1]);
    f.Wait(1.5);
    EXPECT_FALSE(f.El("Player/SceneTutorrialPlayer").IsShown());
}

TEST(PlayerManagerTest, SlidingUpNeverShowsTheTutorial) {
    HomeFixture f;
    // This way into the player plays the Up animation and must not use up the tutorial, as the
    // second half checks.
    f.Game().ChangeToPlayerSceneFromPlay();
    f.Wait(1.5);
    EXPECT_FALSE(f.El("Player/SceneTutorrialPlayer").IsShown());
    EXPECT_EQ(f.El("Player").LastTrigger(), "Up");

    // The first opening from the list still shows it.
    f.Game().ChangeToListScene();
    f.Game().PlaytSong(*f.Songs()[0]);
    f.Wait(1.5);
    EXPECT_TRUE(TutorialOnScreen(f));
}

TEST(PlayerManagerTest, LeavingThePanelEndsTheRecordingFlag) {
    HomeFixture f;
    PlayerManager& player = f.Scene().Player();
    // IsRecord with an argument sets the flag, and without one reads it.
    player.IsRecord(true);
    player.Close();
    EXPECT_FALSE(player.IsRecord());
    EXPECT_EQ(f.El("Player").LastTrigger(), "Out");
    player.IsRecord(true);
    player.CloseDown();
    EXPECT_FALSE(player.IsRecord());
    EXPECT_EQ(f.El("Player").LastTrigger(), "Down");
}

TEST(PlayerManagerTest, TheTitleFollowsTheSelectedSongAndDefaultsToTheFirst) {
    HomeFixture f;
    PlayerManager& player = f.Scene().Player();
    // With no song chosen yet, updating the title also selects the first one, as the position read
    // next shows.
    player.UpdateTitle();
    EXPECT_EQ(f.Data().positionSong(), 0);
    EXPECT_EQ(f.El("Player/Title").Text(), "Love Me Tender");
    EXPECT_EQ(f.El("Player/Artist").Text(), "Elvis Presley");

    f.Game().PlaytSong(*f.Songs()[1]);
    EXPECT_EQ(f.El("Player/Title").Text(), "Yellow Submarine");
    EXPECT_EQ(f.El("Player/Artist").Text(), "The Beatles");
}

const platform::ui::Color kRed{1, 0, 0, 1};
const platform::ui::Color kWhite{1, 1, 1, 1};

TEST(PlayerManagerTest, ATakeRestartsTheSongAndRecordsUntilTheSecondPress) {
    TakeFixture f;
    f.Game().PlaytSong(*f.Songs()[2]);
    // Lets the song run on, so that a lower tick after the press can only mean it was restarted.
    f.Wait(2.0);
    const std::int64_t tickBefore = f.Home().Player().CurrentTick();
    // Called to empty the list of host calls, so the check after the stop sees only those made
    // since.
    f.HostMethods();
    f.Press("Player/Record");
    EXPECT_TRUE(f.Scene().Player().IsRecord());
    EXPECT_LT(f.Home().Player().CurrentTick(), tickBefore);
    EXPECT_TRUE(f.Scene().Recorder().IsCapturing());
    EXPECT_EQ(f.Toasts(), std::vector<std::string>{"Recorder Started.."});

    // The app controller refuses to move on while the take runs.
    f.Game().NextSong();
    // The start message is gone because reading the toasts above emptied them.
    EXPECT_EQ(f.Toasts(), std::vector<std::string>{"Recording is running!"});

    f.Wait(1.0);
    f.Press("Player/Record");
    EXPECT_FALSE(f.Scene().Player().IsRecord());
    EXPECT_FALSE(f.Game().IsPlayerPlaying());
    EXPECT_EQ(f.El("Player/Record").GetColor(), kRed);
    // The full list is compared, so stopping a take has to make this one host call and no other.
    EXPECT_EQ(f.HostMethods(), std::vector<std::string>{"showInterstitialsAD"});
    // The file is there right after the press, with no frame in between, because the stop writes
    // it before returning.
    EXPECT_TRUE(std::filesystem::exists(f.TempTake()));
}

// While a take runs the header says so and the take's time counts up beside it, also under
// another panel; every way a take ends puts the header back.
TEST(PlayerManagerTest, TheHeaderShowsATakeAndItsRunningTime) {
    struct Case {
        const char* how;
        std::function<void(TakeFixture&)> end;
    };
    // Three separate ways to end a take, each of which has to restore the header by itself.
    const std::vector<Case> cases = {
        {"record button", [](TakeFixture& f) { f.Press("Player/Record"); }},
        {"leaving for the list", [](TakeFixture& f) { f.Scene().Player().Close(); }},
        {"recordings list", [](TakeFixture& f) { f.Scene().Player().IsRecord(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TakeFixture f;
        f.Game().PlaytSong(*f.Songs()[0]);
        EXPECT_EQ(f.El("Player/Header").Text(), "Now playing");
        EXPECT_FALSE(f.El("Player/RecordTime").IsShown());
        f.Wait(0.5);
        f.Press("Player/Record");
        EXPECT_EQ(f.El("Player/Header").Text(), "Recording");
        EXPECT_TRUE(f.El("Player/RecordTime").IsShown());
        EXPECT_EQ(f.El("Player/RecordTime").Text(), "0:00");
        // Only whole seconds are shown: 0.95 s still reads 0:00, and the next 0.05 s completes the
        // first second.
        f.Wait(0.95);
        EXPECT_EQ(f.El("Player/RecordTime").Text(), "0:00");
        f.Wait(0.05);
        EXPECT_EQ(f.El("Player/RecordTime").Text(), "0:01");
        // For one second another panel is in front, and the take's time must still go from 0:01 to
        // 0:02.
        f.Game().posCanvas = GameManager::PosCanvas::MenuPanel;
        f.Wait(1.0);
        EXPECT_EQ(f.El("Player/RecordTime").Text(), "0:02");
        f.Game().posCanvas = GameManager::PosCanvas::Player;
        c.end(f);
        EXPECT_EQ(f.El("Player/Header").Text(), "Now playing");
        EXPECT_FALSE(f.El("Player/RecordTime").IsShown());
    }
}

TEST(PlayerManagerTest, TheTakeTimeReadsMinutesAndSeconds) {
    // Seconds always have two digits and minutes are not padded. The pairs sit around the minute's
    // turn: 59 gives 0:59, 60 gives 1:00 and 61 gives 1:01.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0:00"}, {9, "0:09"}, {59, "0:59"}, {60, "1:00"}, {61, "1:01"}, {300, "5:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(PlayerManager::TakeTime(seconds), text) << seconds;
}

TEST(PlayerManagerTest, TheRecordIconBlinksOnceASecondAndCarriesItsTimeToTheNextTake) {
    TakeFixture f;
    f.Game().PlaytSong(*f.Songs()[0]);
    // Sets a known starting colour, because the list below begins with whatever is on screen in
    // the first frame.
    f.El("Player/Record").SetColor(kRed);
    f.Press("Player/Record");
    std::vector<platform::ui::Color> seen;
    // 150 frames at 60 a second are 2.5 s, which ends midway between two changes.
    for (int frame = 0; frame < 150; ++frame) {
        f.Frames(1);
        // Adds a colour only when it differs from the last one seen, so the list holds changes and
        // not frames.
        if (seen.empty() || !(seen.back() == f.El("Player/Record").GetColor()))
            seen.push_back(f.El("Player/Record").GetColor());
    }
    // Two changes in 2.5 s: white after the first second, red after the second.
    EXPECT_EQ(seen, (std::vector<platform::ui::Color>{kRed, kWhite, kRed}));
    const float carried = f.Scene().Player().delayRecIcon;
    // Two full seconds have been used up by the changes, which leaves about 0.5 s. The bound of
    // 0.4 allows for rounding over the frames.
    EXPECT_GT(carried, 0.4f);
    f.Press("Player/Record");
    EXPECT_EQ(f.El("Player/Record").GetColor(), kRed);
    // Stopping puts the colour back but leaves the timer, so the first change of the next take
    // comes after about half a second.
    EXPECT_FLOAT_EQ(f.Scene().Player().delayRecIcon, carried);
}

TEST(PlayerManagerTest, ASongThatStopsEndsTheTakeWithinAFrameOnlyWithThePlayerInFront) {
    TakeFixture f;
    f.Game().PlaytSong(*f.Songs()[0]);
    f.Press("Player/Record");
    f.Wait(0.5);
    f.HostMethods();

    // Under another panel the take runs on past the song's end.
    f.Game().posCanvas = GameManager::PosCanvas::MenuPanel;
    // Stops the song while the menu is in front, where the player does not look for the song's
    // end.
    f.Home().Player().Stop();
    f.Frames(10);
    EXPECT_TRUE(f.Scene().Player().IsRecord());

    f.Game().posCanvas = GameManager::PosCanvas::Player;
    // One frame with the player in front again is enough to notice the stopped song and end the
    // take just as the button would.
    f.Frames(1);
    EXPECT_FALSE(f.Scene().Player().IsRecord());
    EXPECT_EQ(f.HostMethods(), std::vector<std::string>{"showInterstitialsAD"});
    EXPECT_EQ(f.El("Player/Record").GetColor(), kRed);
    // The panel changes only after the take has been read back, which needs these further frames.
    f.Frames(2);
    EXPECT_EQ(f.Game().posCanvas, GameManager::PosCanvas::StopPanel);
}

TEST(PlayerManagerTest, ASongPlayedToItsEndStopsTheTake) {
    TakeFixture f;
    f.Game().PlaytSong(*f.Songs()[0]);
    f.Press("Player/Record");
    int frames = 0;
    // The limit of 1200 frames, 20 s, keeps a song that never ends from hanging the test.
    while (f.Game().IsPlayerPlaying() && frames < 60 * 20) {
        f.Frames(1);
        ++frames;
    }
    // The next frame finds the song over and stops the take.
    f.Frames(1);
    EXPECT_FALSE(f.Scene().Player().IsRecord());
    EXPECT_FALSE(f.Scene().Recorder().IsCapturing());
}

TEST(PlayerManagerTest, WithoutAMicrophoneNothingChangesButTheUserIsTold) {
    TakeFixture f;
    f.Game().PlaytSong(*f.Songs()[0]);
    f.Wait(2.0);
    // Stands in for the last take, which a refused start must leave alone. A start that succeeds
    // deletes it, as the next test shows.
    WriteFile(f.TempTake(), "an earlier take");
    f.Home().Microphone().Refuse("microphone access denied");
    // Empties the toasts from opening the song, so only the refusal is left to compare.
    f.Toasts();
    const std::int64_t tick = f.Home().Player().CurrentTick();
    f.Press("Player/Record");
    EXPECT_EQ(f.Toasts(), std::vector<std::string>{"No microphone: the take was not started"});
    EXPECT_FALSE(f.Scene().Player().IsRecord());
    EXPECT_TRUE(f.Game().IsPlayerPlaying());
    // A tick no lower than before shows that the song was not restarted for a take that never
    // began.
    EXPECT_GE(f.Home().Player().CurrentTick(), tick);
    EXPECT_TRUE(std::filesystem::exists(f.TempTake()));
}

TEST(PlayerManagerTest, ANewTakeFirstRemovesTheLastTemporaryTake) {
    TakeFixture f;
    WriteFile(f.TempTake(), "an earlier take");
    f.Game().PlaytSong(*f.Songs()[0]);
    f.Press("Player/Record");
    // The old file goes when the take starts. Its path stays empty until the stop writes the new
    // one.
    EXPECT_FALSE(std::filesystem::exists(f.TempTake()));
}

// A take that leaves nothing to review says why, and the player is idle again, ready for the
// next take.
TEST(PlayerManagerTest, ATakeThatGivesNoFileToReviewSaysWhyAndLeavesThePlayerIdle) {
    using Step = std::function<void(TakeFixture&)>;
    const Step nothing = [](TakeFixture&) {};
    struct Case {
        const char* reason;
        double seconds;  // sung before the stop
        Step beforeStop;
        Step afterStop;  // before the file is read back
    };
    // Each case breaks another stage. No time passes, so nothing is captured; a folder with
    // something in it occupies the file's path, so writing fails; or the written file is replaced
    // by text before the frames in which it is read back.
    const std::vector<Case> cases = {
        {"nothing was captured", 0.0, nothing, nothing},
        {"the file could not be written", 1.0,
         [](TakeFixture& f) { std::filesystem::create_directories(f.TempTake() / "in the way"); },
         nothing},
        {"the file could not be read back", 1.0, nothing,
         [](TakeFixture& f) { WriteFile(f.TempTake(), "no sound"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        TakeFixture f;
        f.Game().PlaytSong(*f.Songs()[0]);
        f.Press("Player/Record");
        f.Wait(c.seconds);
        c.beforeStop(f);
        // Drops the start message, so the list compared below holds only the reason for the
        // failure.
        f.Toasts();
        f.Press("Player/Record");
        c.afterStop(f);
        // Reading back takes some frames, so a failure there is reported only now.
        f.Frames(3);
        EXPECT_EQ(f.Toasts(), std::vector<std::string>{
                                  std::string("The take could not be saved: ") + c.reason});
        EXPECT_EQ(f.Game().posCanvas, GameManager::PosCanvas::Player);
        EXPECT_NE(f.El("RecordStop").LastTrigger(), "FadeIn");
        EXPECT_FALSE(f.Scene().Player().IsRecord());
        EXPECT_FALSE(f.Scene().Recorder().IsCapturing());
        EXPECT_EQ(f.El("Player/Record").GetColor(), kRed);

        // A flag or clip left over from the failed take would block this start.
        f.Press("Player/Record");
        EXPECT_EQ(f.Toasts(), std::vector<std::string>{"Recorder Started.."});
    }
}

TEST(PlayerManagerTest, ARecordingsFolderThatCannotBeMadeKeepsTheTakeFromStarting) {
    TakeFixture f;
    // A plain file in the folder's place makes creating the folder fail.
    std::filesystem::remove_all(f.Takes());
    WriteFile(f.Takes(), "a file where the folder belongs");
    f.Game().PlaytSong(*f.Songs()[0]);
    f.Wait(1.0);
    const std::int64_t tick = f.Home().Player().CurrentTick();
    f.Toasts();
    f.Press("Player/Record");
    const auto toasts = f.Toasts();
    // Stops here on any other count, as the next check reads the first entry.
    ASSERT_EQ(toasts.size(), 1u);
    // Finding the text at position 0 means the toast begins with it. What follows may differ
    // between systems and is not compared.
    EXPECT_EQ(
        toasts[0].rfind("The take was not started: the recordings folder could not be made", 0), 0u)
        << toasts[0];
    EXPECT_FALSE(f.Scene().Player().IsRecord());
    EXPECT_FALSE(f.Scene().Recorder().IsCapturing());
    // The song plays on.
    EXPECT_TRUE(f.Game().IsPlayerPlaying());
    EXPECT_GE(f.Home().Player().CurrentTick(), tick);
}

}  // namespace
