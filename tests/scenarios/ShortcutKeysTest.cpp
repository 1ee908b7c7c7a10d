/*
 * Sends shortcut keys to a headless home scene and checks both the answer of each press and the
 * state it leaves behind. The fixture first clears the consent screen and the list's tutorial, so
 * the scenarios begin on a bare song list with no song chosen. State is read back from the game
 * manager, the data manager and the two panels. The name lookup at the end needs no scene, so it
 * runs without the fixture.
 */
#include "app/scene/ShortcutKeys.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/scenarios/support/HomeFixture.h"

namespace {
using controller::GameManager;

using Key = ShortcutKeys::Key;
using PosCanvas = GameManager::PosCanvas;

// The app after its first start: consent accepted and the song list's tutorial closed.
class ShortcutKeysTest : public testing::Test {
protected:
    // Wait counts frames at 60 a second, so 1.5 seconds are 90 frames, run before the tutorial's
    // buttons are pressed.
    ShortcutKeysTest() {
        f.Press("Consent/Accept");
        f.Wait(1.5);
        CloseTutorial("ListSong/SceneTutorrial");
    }

    // The two pages are pressed in order under the given element path. An element that is not
    // found makes the press throw, so a changed layout fails here and not in a later check.
    void CloseTutorial(const std::string& overlay) {
        f.Press(overlay + "/Pop1/Next");
        f.Press(overlay + "/Pop2/Close");
        f.Wait(1);
    }
    bool Press(Key key) { return f.Scene().Keys().Press(key); }
    int Song() { return f.Data().positionSong(); }
    bool Playing() { return f.Game().IsPlayerPlaying(); }

    HomeFixture f;
};

TEST_F(ShortcutKeysTest, KeysReachWhatTheControlsOfTheListAndThePlayerDo) {
    // On the song list: R records nothing, Right plays the first song on the player.
    EXPECT_FALSE(Press(Key::Record));
    EXPECT_TRUE(Press(Key::Next));
    EXPECT_EQ(f.Game().posCanvas, PosCanvas::Player);
    // Positions count from 1; 0 is the value before a song has been chosen.
    EXPECT_EQ(Song(), 1);
    EXPECT_TRUE(Playing());
    // The player's tutorial on its first opening takes no key; once closed, they come through.
    f.Wait(1.5);
    EXPECT_FALSE(Press(Key::Next));
    CloseTutorial("Player/SceneTutorrialPlayer");

    // With positions from 1, the last one equals the song count. For the seven sample songs,
    // Previous wraps from 1 to 7 and Next from 7 back to 1.
    const int last = static_cast<int>(f.Songs().size());
    EXPECT_TRUE(Press(Key::Previous));
    EXPECT_EQ(Song(), last);
    EXPECT_TRUE(Press(Key::Next));
    EXPECT_EQ(Song(), 1);
    EXPECT_TRUE(Press(Key::PlayStop));
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(Press(Key::PlayStop));
    EXPECT_TRUE(Playing());

    EXPECT_TRUE(Press(Key::Record));
    EXPECT_TRUE(f.Scene().Player().IsRecord());
    // While the take runs the player keeps the song, as its controls do.
    EXPECT_TRUE(Press(Key::Search));
    // Search was reported as taken although nothing moved, so the answer alone proves little here
    // and the panel and the search state are checked too.
    EXPECT_EQ(f.Game().posCanvas, PosCanvas::Player);
    EXPECT_FALSE(f.Scene().SongList().isSearch);
    EXPECT_TRUE(Press(Key::Record));
    EXPECT_FALSE(f.Scene().Player().IsRecord());
}

TEST_F(ShortcutKeysTest, SearchOpensOnTheListFromThePlayerAndStaysOpen) {
    f.Game().PlaytSong(*f.Songs()[1]);
    f.Wait(1.5);
    CloseTutorial("Player/SceneTutorrialPlayer");

    // The first pass comes from the player, the second finds the search already open. A key that
    // merely toggled it would fail on the second pass.
    for (int press = 0; press < 2; ++press) {
        EXPECT_TRUE(Press(Key::Search));
        EXPECT_EQ(f.Game().posCanvas, PosCanvas::ListSong);
        EXPECT_TRUE(f.Scene().SongList().isSearch);
        EXPECT_TRUE(f.El("ListSong/SearchBox").IsShown());
    }
}

TEST_F(ShortcutKeysTest, NoKeyActsUnderAPopupOrOnAnotherPanel) {
    // Each case closes what it opened, because all of them share one running app.
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"menu", [&] { f.Press("ListSong/Menu"); }, [&] { f.Press("Menu/Close"); }},
        {"rating popup",
         [&] {
             f.Press("ListSong/Menu");
             f.Press("Menu/Rate");
         },
         [&] { f.Press("RatePopup/Close"); }},
        {"exit popup", [&] { f.Scene().Back().Press(); }, [&] { f.Press("ExitPopup/Cancel"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        for (Key key : {Key::PlayStop, Key::Previous, Key::Next, Key::Search, Key::Record})
            EXPECT_FALSE(Press(key));
        // A key that acted and still answered false would show up in the position or the search
        // state.
        EXPECT_EQ(Song(), 0);
        EXPECT_FALSE(f.Scene().SongList().isSearch);
        c.close();
    }
}

TEST(ShortcutKeysNamesTest, KeysAreNamedAsTheyReadOnTheKeyboard) {
    EXPECT_EQ(ShortcutKeys::FromName("Space"), Key::PlayStop);
    EXPECT_EQ(ShortcutKeys::FromName("Left"), Key::Previous);
    EXPECT_EQ(ShortcutKeys::FromName("Right"), Key::Next);
    EXPECT_EQ(ShortcutKeys::FromName("Ctrl+F"), Key::Search);
    EXPECT_EQ(ShortcutKeys::FromName("R"), Key::Record);
    // Names match by exact case, and an unknown name gives no key instead of a default one.
    EXPECT_EQ(ShortcutKeys::FromName("r"), std::nullopt);
    EXPECT_EQ(ShortcutKeys::FromName("Escape"), std::nullopt);
}

}  // namespace
