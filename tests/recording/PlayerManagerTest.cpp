#include "recording/PlayerManager.h"

#include <gtest/gtest.h>

#include "tests/scenarios/support/HomeFixture.h"

namespace {

bool TutorialOnScreen(HomeFixture& f) {
    return f.El("Player/SceneTutorrialPlayer/Pop1").IsShown();
}

TEST(PlayerManagerTest, ShowsItsTutorialTheFirstTimeItOpensFromTheList) {
    HomeFixture f;
    f.Game().PlaytSong(*f.Songs()[0]);
    f.Wait(1.5);
    EXPECT_TRUE(TutorialOnScreen(f));
    f.Press("Player/SceneTutorrialPlayer/Pop1/Next");
    f.Press("Player/SceneTutorrialPlayer/Pop2/Close");
    f.Wait(1.0);
    EXPECT_FALSE(f.El("Player/SceneTutorrialPlayer").IsShown());

    f.Game().ChangeToListScene();
    f.Game().PlaytSong(*f.Songs()[1]);
    f.Wait(1.5);
    EXPECT_FALSE(f.El("Player/SceneTutorrialPlayer").IsShown());
}

TEST(PlayerManagerTest, SlidingUpNeverShowsTheTutorial) {
    HomeFixture f;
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
    player.UpdateTitle();
    EXPECT_EQ(f.Data().positionSong, 0);
    EXPECT_EQ(f.El("Player/Title").Text(), "Love Me Tender");
    EXPECT_EQ(f.El("Player/Artist").Text(), "Elvis Presley");

    f.Game().PlaytSong(*f.Songs()[1]);
    EXPECT_EQ(f.El("Player/Title").Text(), "Yellow Submarine");
    EXPECT_EQ(f.El("Player/Artist").Text(), "The Beatles");
}

}  // namespace
