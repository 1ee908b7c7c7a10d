#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/controller/GameManager.h"
#include "tests/scenarios/support/HomeFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using controller::GameManager;

}  // namespace

// The controller in its home scene: the lyric window it feeds and the panels on screen.
namespace {

using Pos = GameManager::PosCanvas;

// The lyric window as the label holds it, `sung` in the default theme's highlight colour.
std::string Window(const std::string& sung, const std::string& rest) {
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

TEST(GameManagerSceneTest, StartUpShowsTheSongListWithOneRowPerSongOnScreen) {
    HomeFixture f;
    EXPECT_EQ(f.Game().posCanvas, Pos::ListSong);
    EXPECT_EQ(f.Home().App().targetFrameRate, 60);
    EXPECT_TRUE(f.Home().App().screenKeptOn);
    EXPECT_TRUE(f.El("ListSong").IsShown());
    EXPECT_FALSE(f.El("Player").IsShown());
    EXPECT_EQ(f.El("ListSong/Scroll/row0/Title").Text(), "Love Me Tender");
}

TEST(GameManagerSceneTest, TheLyricWindowFollowsTheSongOnLineTwo) {
    HomeFixture f;
    Play(f, 1);
    EXPECT_EQ(Lyrics(f), Window("", "Love Me Tender two\nThree four"));

    // The third fragment of line 2, " sev", is sung at tick 480 * 7: 3.5 s.
    f.Wait(3.6);
    EXPECT_EQ(Lyrics(f), Window("\nThree four\nFive six sev", "en\nEight nine\nTen"));
}

// A fragment lights on the frame shown nearest to when it is heard, even one shown a little
// before it. "Love Me Tender" is sung at 0.5 s; each case shows one frame `before` frames of
// 1/60 s ahead of it, then the frame after that one.
TEST(GameManagerSceneTest, AFragmentLightsOnTheFrameNearestTheMomentItIsHeard) {
    constexpr double kFrame = 1.0 / 60.0;
    const std::string lit = Window("Love Me Tender", " two\nThree four\nFive six seven");
    for (const double before : {0.0, 0.3, 0.7}) {
        SCOPED_TRACE(before);
        HomeFixture f;
        Play(f, 1);
        f.Frames(29);
        f.Home().Loop().Tick(0.5 - before * kFrame - 29 * kFrame);
        EXPECT_EQ(Lyrics(f) == lit, before < 0.5);
        f.Home().Loop().Tick(kFrame);
        EXPECT_EQ(Lyrics(f), lit);
    }
}

TEST(GameManagerSceneTest, LyricEventsWhileTheSongListIsInFrontChangeNothing) {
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
    f.Wait(0.5);
    EXPECT_EQ(Lyrics(f), Window("\nThree four\nFive", " six seven\nEight nine\nTen"));
}

TEST(GameManagerSceneTest, TheNowPlayingControlNeitherRestartsTheSongNorReloadsItsLyrics) {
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

TEST(GameManagerSceneTest, TheNowPlayingControlWithNothingChosenTakesTheFirstSongWithoutPlaying) {
    HomeFixture f;
    f.Game().ChangeToPlayerSceneFromPlay();
    EXPECT_EQ(f.Data().positionSong(), 0);
    ASSERT_NE(f.Data().itemSelected(), nullptr);
    EXPECT_EQ(f.Data().itemSelected()->index, 1);
    EXPECT_FALSE(f.Game().IsPlayerPlaying());
    EXPECT_EQ(f.El("Player/Title").Text(), "Love Me Tender");
    EXPECT_EQ(Lyrics(f), Window("", "Love Me Tender two\nThree four"));
}

TEST(GameManagerSceneTest, ASongWithoutLyricsShowsTheNoLyricsLineNotTheLastSongs) {
    std::vector<TestSong> songs = SampleSongs();
    songs[1].fragments.clear();
    HomeFixture g(songs);
    g.Game().PlaytSong(*g.Songs()[0]);
    ASSERT_NE(g.El("Player/Lyrics").Text().find("Love Me Tender"), std::string::npos);

    g.Game().PlaytSong(*g.Songs()[1]);
    EXPECT_EQ(g.El("Player/Lyrics").Text(), Window("", "Lyrics have not been added.."));
}

// The one way to a song's bytes serves the scrambled songs of the resource store and plain MIDI
// files on disk, named by their absolute path.
TEST(GameManagerSceneTest, SongBytesComeFromTheResourceStoreOrFromAPlainFile) {
    HomeFixture f;
    const std::vector<std::uint8_t> song = SongMidi(SampleSongs().front());
    EXPECT_EQ(f.Game().GetBytesFromRes(f.Songs().front()->FileMidi()), song);
    TempFolder own;
    const std::filesystem::path file = own.Path() / "own song.mid";
    WriteFile(file, std::string(song.begin(), song.end()));
    EXPECT_EQ(f.Game().GetBytesFromRes(file.string()), song);
    EXPECT_EQ(f.Game().GetBytesFromRes(own.Path().string()), std::nullopt);
}

// A song of the singer's own plays from its file, after the catalogue's songs, with the words
// the content tool would extract for it; one without words says so in the lyric window.
TEST(GameManagerSceneTest, AnOwnSongPlaysFromItsFileWithItsWordsOrSaysItHasNone) {
    HomeFixture f;
    const std::size_t catalogue = f.Songs().size();
    TempFolder own;
    const TestSong sung = SampleSongs().front();
    const std::vector<std::uint8_t> withWords = SongMidi(sung);
    WriteFile(own.Path() / "sung.mid", std::string(withWords.begin(), withWords.end()));
    const std::vector<std::uint8_t> without = SongMidi({"Hum", "", "hum.mid", {}});
    WriteFile(own.Path() / "hum.KAR", std::string(without.begin(), without.end()));
    f.Scene().OwnSongs().AddFolder(own.Path().string());
    f.Scene().OwnSongs().Finish();
    ASSERT_EQ(f.Scene().Data().itemSongs.size(), catalogue + 2);

    auto& hum = f.Scene().Data().itemSongs[catalogue];
    EXPECT_EQ(hum.Title(), "hum");
    f.Game().PlaytSong(hum);
    EXPECT_TRUE(f.Game().IsPlayerPlaying());
    EXPECT_EQ(f.El("Player/Lyrics").Text(), Window("", "No words in this song"));

    f.Game().PlaytSong(f.Scene().Data().itemSongs[catalogue + 1]);
    EXPECT_TRUE(f.Game().IsPlayerPlaying());
    EXPECT_NE(f.El("Player/Lyrics").Text().find(sung.fragments[0]), std::string::npos);
    EXPECT_EQ(f.Scene().Data().positionSong(), static_cast<std::int32_t>(catalogue + 2));
}

}  // namespace

namespace {

// Two songs with a melody and one without.
std::vector<TestSong> GuidedSongs() {
    std::vector<TestSong> songs = SampleSongs();
    songs.resize(3);
    songs[0].melody = true;
    songs[2].melody = true;
    return songs;
}

std::string GuideText(HomeFixture& f) {
    return f.El("Player/Guide/Text").Text();
}

// The guide control goes round the three guides, each song keeps its own across a restart and
// shows it on its row, a song without a melody says so, and a take holds the guide it started
// with.
TEST(GameManagerSceneTest, TheGuideGoesRoundItsThreeModesAndEachSongRemembersItsOwn) {
    using midi::GuideMode;
    HomeFixture f(GuidedSongs());
    Play(f, 1);
    f.Frames(1);
    EXPECT_EQ(GuideText(f), "Melody");
    EXPECT_TRUE(f.El("Player/Guide").IsInteractable());
    const std::pair<const char*, GuideMode> round[] = {{"Melody louder", GuideMode::Louder},
                                                       {"No melody", GuideMode::Off},
                                                       {"Melody", GuideMode::AsWritten},
                                                       {"Melody louder", GuideMode::Louder}};
    for (const auto& [text, mode] : round) {
        f.Press("Player/Guide");
        EXPECT_EQ(GuideText(f), text);
        EXPECT_EQ(f.Game().mIDIPlayer.Guide(), mode);
    }
    EXPECT_EQ(f.El("ListSong/Scroll/row0/Tuning").Text(), "Melody louder");

    Play(f, 2);
    f.Frames(1);
    EXPECT_EQ(GuideText(f), "No melody found");
    EXPECT_FALSE(f.El("Player/Guide").IsInteractable());
    EXPECT_EQ(f.Game().mIDIPlayer.Guide(), GuideMode::AsWritten);
    Play(f, 3);
    f.Frames(1);
    EXPECT_EQ(GuideText(f), "Melody");
    EXPECT_EQ(f.El("ListSong/Scroll/row2/Tuning").Text(), "");

    f.Restart();
    EXPECT_EQ(f.El("ListSong/Scroll/row0/Tuning").Text(), "Melody louder");
    Play(f, 1);
    f.Frames(1);
    EXPECT_EQ(GuideText(f), "Melody louder");
    EXPECT_EQ(f.Game().mIDIPlayer.Guide(), GuideMode::Louder);

    f.Game().playerPanel->IsRecord(true);
    f.Toasts();
    f.Press("Player/Guide");
    EXPECT_EQ(f.Toasts(), std::vector<std::string>{GameManager::kRecordingRunning});
    EXPECT_EQ(f.Game().mIDIPlayer.Guide(), GuideMode::Louder);
    EXPECT_EQ(GuideText(f), "Melody louder");
}

}  // namespace
