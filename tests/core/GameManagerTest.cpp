/*
 * Drives the game manager through a HomeFixture and checks the panel in front, the selected song,
 * playback position, volume and lyric label. A test acts through Game(), lets time pass with
 * Wait() or Frames() where needed, then reads elements by path, the shared data and the host's
 * records. Host calls and toasts are emptied as they are read, so an expected list covers just
 * what happened since the last read. Songs are numbered from 1 in expectations, while the song
 * list itself is indexed from 0.
 */
#include "app/controller/GameManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/scenarios/support/HomeFixture.h"

namespace {
using controller::GameManager;

using Pos = GameManager::PosCanvas;

// The lyric window as the label holds it, `sung` in the default theme's highlight colour.
std::string Window(const std::string& sung, const std::string& rest) {
    // Both spans are written even when one is empty, so a song with nothing sung yet still starts
    // with an empty highlighted span.
    return "<color=#3A748A>" + sung + "</color><color=#FFFFFF>" + rest + "</color>";
}

// Plays catalogue song `number` as a row's Play would, forgetting the host calls so far.
void Play(HomeFixture& f, int number) {
    f.Game().PlaytSong(*f.Songs().at(number - 1));
    f.HostMethods();
}

std::string Lyrics(HomeFixture& f) {
    return f.El("Player/Lyrics").Text();
}

TEST(GameManagerTest, StartUpShowsTheSongListWithOneRowPerSongOnScreen) {
    HomeFixture f;
    EXPECT_EQ(f.Game().posCanvas, Pos::ListSong);
    EXPECT_EQ(f.Home().App().targetFrameRate, 60);
    EXPECT_TRUE(f.Home().App().screenKeptOn);
    EXPECT_TRUE(f.El("ListSong").IsShown());
    EXPECT_FALSE(f.El("Player").IsShown());
    EXPECT_EQ(f.El("ListSong/Scroll/row0/Title").Text(), "Love Me Tender");
}

TEST(GameManagerTest, NextAndPreviousWalkTheCatalogueWithWrapAround) {
    // One starting state with the song numbers expected after one step each way. The catalogue has
    // seven songs, so next from 7 gives 1 and previous from 1 gives 7. With the first song merely
    // taken as default, positionSong is still 0, which is why next gives 1 and not 2.
    struct Case {
        const char* start;
        std::function<void(HomeFixture&)> setUp;
        int next;
        int previous;
    };
    const std::vector<Case> cases = {
        {"nothing chosen yet", [](HomeFixture&) {}, 1, 7},
        {"first song taken as default",
         [](HomeFixture& f) { f.Game().ChangeToPlayerSceneFromPlay(); }, 1, 7},
        {"first song playing", [](HomeFixture& f) { Play(f, 1); }, 2, 7},
        {"song 3 playing", [](HomeFixture& f) { Play(f, 3); }, 4, 2},
        {"last song playing", [](HomeFixture& f) { Play(f, 7); }, 1, 6},
    };
    for (const Case& c : cases) {
        for (bool forward : {true, false}) {
            SCOPED_TRACE(std::string(c.start) + (forward ? ", next" : ", previous"));
            HomeFixture f;
            c.setUp(f);
            f.HostMethods();
            forward ? f.Game().NextSong() : f.Game().PrevSong();

            const int expected = forward ? c.next : c.previous;
            ASSERT_NE(f.Data().itemSelected, nullptr);
            EXPECT_EQ(f.Data().itemSelected->index, expected);
            EXPECT_EQ(f.Data().positionSong, expected);
            EXPECT_TRUE(f.Game().IsPlayerPlaying());
            EXPECT_EQ(f.Game().posCanvas, Pos::Player);
            EXPECT_EQ(f.El("Player/Title").Text(), f.Songs()[expected - 1]->Title());
            EXPECT_EQ(f.HostMethods(), std::vector<std::string>{"showInterstitialsAD"});
        }
    }
}

TEST(GameManagerTest, DuringATakeEveryMusicChangeIsRefusedWithAToast) {
    HomeFixture f;
    Play(f, 3);
    // A second of playback moves the tick above the start, so a restart would show as a lower
    // value.
    f.Wait(1.0);
    const std::int64_t tick = f.Home().Player().CurrentTick();
    f.Scene().Player().IsRecord(true);

    // Each operation would normally change the song, the panel or the playback. The row's Play
    // picks song 1 while song 3 is playing, so an accepted request would show in the selected
    // index.
    const std::vector<std::pair<const char*, std::function<void()>>> refused = {
        {"back", [&] { f.Game().ChangeToListScene(); }},
        {"slide down", [&] { f.Game().ChangeToListSceneFromPlayer(); }},
        {"next", [&] { f.Game().NextSong(); }},
        {"previous", [&] { f.Game().PrevSong(); }},
        {"stop", [&] { f.Game().StopSong(); }},
        {"play/stop", [&] { f.Game().BtnPlayClick(); }},
        {"a row's Play", [&] { f.Game().PlaytSong(*f.Songs()[0]); }},
    };
    for (const auto& [name, operation] : refused) {
        SCOPED_TRACE(name);
        operation();
        EXPECT_EQ(f.Toasts(), std::vector<std::string>{"Recording is running!"});
        EXPECT_EQ(f.Game().posCanvas, Pos::Player);
        EXPECT_EQ(f.Data().itemSelected->index, 3);
        EXPECT_TRUE(f.Game().IsPlayerPlaying());
        EXPECT_TRUE(f.Scene().Player().IsRecord());
    }
    EXPECT_GE(f.Home().Player().CurrentTick(), tick);

    // A take restarts its song and stops it without the guard.
    f.Game().ReplaySong();
    f.Frames(1);
    EXPECT_LT(f.Home().Player().CurrentTick(), tick);
    f.Game().StopSongOnRecord();
    EXPECT_FALSE(f.Game().IsPlayerPlaying());
    // The loop has read its last toast, so an empty list shows that neither the restart nor the
    // stop raised one.
    EXPECT_TRUE(f.Toasts().empty());
}

TEST(GameManagerTest, StartingASongRestoresFullVolumeButThePlayToggleDoesNot) {
    HomeFixture f;
    Play(f, 1);
    f.Game().VolumePlayerMidi(0.4f);
    f.Game().BtnPlayClick();  // stops
    f.Game().BtnPlayClick();  // plays again
    EXPECT_TRUE(f.Game().IsPlayerPlaying());
    EXPECT_FLOAT_EQ(f.Game().VolumePlayerMidi(), 0.4f);

    // Restarting counts as starting a song, so 0.4 goes back to 1.0 here, unlike after the stop
    // and play above.
    f.Game().ReplaySong();
    EXPECT_FLOAT_EQ(f.Game().VolumePlayerMidi(), 1.0f);

    f.Game().VolumePlayerMidi(0.4f);
    Play(f, 2);
    EXPECT_FLOAT_EQ(f.Game().VolumePlayerMidi(), 1.0f);
    // The level has to reach the synth too, not just the value the game manager reports.
    EXPECT_FLOAT_EQ(f.Synth().Volume(), 1.0f);
}

TEST(GameManagerTest, TheLyricWindowFollowsTheSongOnLineTwo) {
    HomeFixture f;
    Play(f, 1);
    EXPECT_EQ(Lyrics(f), Window("", "Love Me Tender two\nThree four"));

    // The third fragment of line 2, " sev", is sung at tick 480 * 7: 3.5 s.
    f.Wait(3.6);
    EXPECT_EQ(Lyrics(f), Window("\nThree four\nFive six sev", "en\nEight nine\nTen"));
}

TEST(GameManagerTest, LyricEventsWhileTheSongListIsInFrontChangeNothing) {
    HomeFixture f;
    Play(f, 1);
    f.Wait(1.1);  // "Love Me Tender" and " two" sung
    const std::string window = Lyrics(f);
    ASSERT_EQ(window, Window("Love Me Tender two", "\nThree four\nFive six seven"));

    f.Game().ChangeToListSceneFromPlayer();
    f.Wait(1.0);  // "<b>Three" and " four" sung with the song list in front
    EXPECT_EQ(Lyrics(f), window);

    // Back to the player without a restart: the next lyric event moves the window.
    f.Game().ChangeToPlayerSceneFromPlay();
    EXPECT_EQ(Lyrics(f), window);
    // 1.1 + 1.0 + 0.5 makes 2.6 s, late enough for "Five" and too early for " six", so the
    // highlight jumps over the two fragments missed behind the list.
    f.Wait(0.5);
    EXPECT_EQ(Lyrics(f), Window("\nThree four\nFive", " six seven\nEight nine\nTen"));
}

TEST(GameManagerTest, TheNowPlayingControlNeitherRestartsTheSongNorReloadsItsLyrics) {
    HomeFixture f;
    Play(f, 2);
    f.Game().ChangeToListScene();
    f.Wait(2.0);
    const std::int64_t tick = f.Home().Player().CurrentTick();
    const std::string window = Lyrics(f);

    f.Game().ChangeToPlayerSceneFromPlay();
    EXPECT_EQ(f.Game().posCanvas, Pos::Player);
    EXPECT_EQ(f.El("Player").LastTrigger(), "Up");
    EXPECT_EQ(f.El("ListSong").LastTrigger(), "Down");
    EXPECT_EQ(Lyrics(f), window);
    f.Frames(1);
    EXPECT_GE(f.Home().Player().CurrentTick(), tick);
}

TEST(GameManagerTest, TheNowPlayingControlWithNothingChosenTakesTheFirstSongWithoutPlaying) {
    HomeFixture f;
    f.Game().ChangeToPlayerSceneFromPlay();
    // The position stays 0 although song 1 is selected, so a following Next plays song 1.
    EXPECT_EQ(f.Data().positionSong, 0);
    ASSERT_NE(f.Data().itemSelected, nullptr);
    EXPECT_EQ(f.Data().itemSelected->index, 1);
    EXPECT_FALSE(f.Game().IsPlayerPlaying());
    EXPECT_EQ(f.El("Player/Title").Text(), "Love Me Tender");
    EXPECT_EQ(Lyrics(f), Window("", "Love Me Tender two\nThree four"));
}

TEST(GameManagerTest, ASongWithoutLyricsShowsTheNoLyricsLineNotTheLastSongs) {
    std::vector<TestSong> songs = SampleSongs();
    songs[1].fragments.clear();
    HomeFixture g(songs);
    g.Game().PlaytSong(*g.Songs()[0]);
    // Makes sure the first song's words were on the label, so the text found next must have
    // replaced them.
    ASSERT_NE(g.El("Player/Lyrics").Text().find("Love Me Tender"), std::string::npos);

    g.Game().PlaytSong(*g.Songs()[1]);
    EXPECT_EQ(g.El("Player/Lyrics").Text(), Window("", "Lyrics have not been added.."));
}

TEST(GameManagerTest, MenuThemeAndBackTransitionsWorkFromAnyPanel) {
    HomeFixture f;
    // The rows run in order on one fixture, each starting from the panel the row before left open.
    // Closing the themes therefore shows that the way back leads to the song list, even though the
    // themes were opened from the menu.
    struct Case {
        const char* name;
        std::function<void()> run;
        Pos pos;
        std::vector<std::string> hostMethods;
    };
    const std::vector<Case> cases = {
        {"menu", [&] { f.Game().ShowMenuCanvas(); }, Pos::MenuPanel, {}},
        {"themes", [&] { f.Game().ShowCanvasTheme(); }, Pos::ThemePanel, {"showInterstitialsAD"}},
        {"close themes", [&] { f.Game().CloseCanvasTheme(); }, Pos::ListSong, {}},
        {"menu again", [&] { f.Game().ShowMenuCanvas(); }, Pos::MenuPanel, {}},
        {"close menu", [&] { f.Game().CloseMenuCanvas(); }, Pos::ListSong, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
        EXPECT_EQ(f.Game().posCanvas, c.pos);
        EXPECT_EQ(f.HostMethods(), c.hostMethods);
    }
    EXPECT_FALSE(f.El("Menu").IsShown());
    EXPECT_FALSE(f.El("Theme").IsShown());
    EXPECT_EQ(f.El("Menu").LastTrigger(), "FadeOut");

    // From the theme panel straight to a song, and back to the list.
    f.Game().ShowCanvasTheme();
    Play(f, 1);
    EXPECT_EQ(f.El("ListSong").LastTrigger(), "Out");
    EXPECT_EQ(f.El("Player").LastTrigger(), "In");
    f.Game().ChangeToListScene();
    EXPECT_EQ(f.Game().posCanvas, Pos::ListSong);
    EXPECT_TRUE(f.El("ListSong").IsShown());
    EXPECT_FALSE(f.El("Player").IsShown());
    // Leaving the player for the list does not stop the song.
    EXPECT_TRUE(f.Game().IsPlayerPlaying());
}

TEST(GameManagerTest, NextAndPreviousOnAnEmptyCatalogueDoNothing) {
    HomeFixture empty(std::vector<TestSong>{});
    empty.Game().NextSong();
    empty.Game().PrevSong();
    empty.Game().ChangeToPlayerSceneFromPlay();
    EXPECT_EQ(empty.Data().itemSelected, nullptr);
    EXPECT_FALSE(empty.Game().IsPlayerPlaying());
    EXPECT_TRUE(empty.HostMethods().empty());
    EXPECT_EQ(empty.El("Player/Title").Text(), "");
}

// The one way to a song's bytes serves the scrambled songs of the resource store and plain MIDI
// files on disk, named by their absolute path.
TEST(GameManagerTest, SongBytesComeFromTheResourceStoreOrFromAPlainFile) {
    HomeFixture f;
    const std::vector<std::uint8_t> song = SongMidi(SampleSongs().front());
    EXPECT_EQ(f.Game().GetBytesFromRes(f.Songs().front()->FileMidi()), song);
    TempFolder own;
    const std::filesystem::path file = own.Path() / "own song.mid";
    // Built from a range, the string keeps the zero bytes that MIDI data contains.
    WriteFile(file, std::string(song.begin(), song.end()));
    EXPECT_EQ(f.Game().GetBytesFromRes(file.string()), song);
    // A folder is not a readable song file and gives no value rather than an empty list of bytes.
    EXPECT_EQ(f.Game().GetBytesFromRes(own.Path().string()), std::nullopt);
}

}  // namespace
