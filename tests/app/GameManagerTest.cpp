/*
 * Checks the song controller by what it asks of its panels, animators and host. The fakes all
 * append to one shared journal, so a test can compare the order of requests across different
 * objects, while the MIDI player, catalogue and lyric window are real and run on offline audio. A
 * fixture writes a song folder, loads it, connects the panels and starts the controller; a test
 * then calls the controller, takes the journal and compares it with the expected entries. Playback
 * state, selection and position are checked beside the journal, since the journal holds requests
 * only.
 */
#include "app/controller/GameManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/headless/HeadlessAppSettings.h"
#include "core/LyricsManager.h"
#include "platform/FrameLoop.h"
#include "platform/OfflineAudioEngine.h"
#include "platform/headless/MemoryLog.h"
#include "platform/headless/ui/HeadlessElement.h"
#include "platform/storage/FolderResourceStore.h"
#include "tests/scenarios/support/SilentSynthesizer.h"
#include "tests/scenarios/support/SongFolder.h"
#include "tests/support/TempFolder.h"

namespace {
using controller::GameManager;
using core::GlobalDataManager;
using core::ItemSong;
using core::LyricsManager;
using core::PlayerPanel;
using core::RecordListPanel;
using core::SongListPanel;
using shell::AppHost;

using Pos = GameManager::PosCanvas;
using Journal = std::vector<std::string>;

// The panels, the host and the two animated panels as the controller sees them: each writes
// what it was asked into one journal, in order.
class FakeSongList : public SongListPanel {
public:
    explicit FakeSongList(Journal& journal) : journal_(journal) {}
    void Show() override { journal_.push_back("list Show"); }
    void ShowUp() override { journal_.push_back("list ShowUp"); }
    void Close() override { journal_.push_back("list Close"); }
    void CloseDown() override { journal_.push_back("list CloseDown"); }
    void UpdateListView() override { journal_.push_back("list UpdateListView"); }

private:
    Journal& journal_;
};

// The recording flag lives here and the test sets it directly. Reading or writing it leaves no
// journal entry, so a comparison does not depend on how often the controller asks for it.
class FakePlayerPanel : public PlayerPanel {
public:
    explicit FakePlayerPanel(Journal& journal) : journal_(journal) {}
    void Show() override { journal_.push_back("player Show"); }
    void ShowUp() override { journal_.push_back("player ShowUp"); }
    void Close() override { journal_.push_back("player Close"); }
    void CloseDown() override { journal_.push_back("player CloseDown"); }
    void UpdateTitle() override { journal_.push_back("player UpdateTitle"); }
    bool IsRecord() const override { return recording; }
    void IsRecord(bool value) override { recording = value; }

    bool recording = false;

private:
    Journal& journal_;
};

class FakeRecordList : public RecordListPanel {
public:
    explicit FakeRecordList(Journal& journal) : journal_(journal) {}
    void Show() override { journal_.push_back("recordings Show"); }
    void Close() override { journal_.push_back("recordings Close"); }
    void ChangeToListRecord() override { journal_.push_back("recordings ChangeToListRecord"); }

private:
    Journal& journal_;
};

// One class serves both animated panels, so the name given at construction goes in front of the
// trigger: the menu's "FadeIn" is recorded as "menu FadeIn". Only triggers are recorded; booleans
// are dropped and read back as false.
class FakeAnimator : public platform::ui::Animator {
public:
    FakeAnimator(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void SetTrigger(const std::string& trigger) override {
        journal_.push_back(name_ + " " + trigger);
    }
    void SetBool(const std::string&, bool) override {}
    bool GetBool(const std::string&) const override { return false; }

private:
    Journal& journal_;
    std::string name_;
};

// Only toasts and interstitials are expected, so they go into the journal. Any other request fails
// the running test at once, whether or not that test looks at the journal.
class FakeHost : public AppHost {
public:
    explicit FakeHost(Journal& journal) : journal_(journal) {}
    void showToast(const std::string& msg) override { journal_.push_back("toast " + msg); }
    void InterstitialShowad() override { journal_.push_back("interstitial"); }
    void BannerShowadBottom(TypeBanner) override { Unexpected("BannerShowadBottom"); }
    void BannerShowadTop(TypeBanner) override { Unexpected("BannerShowadTop"); }
    void BannerHidead() override { Unexpected("BannerHidead"); }
    void showBannersAD() override { Unexpected("showBannersAD"); }
    void createRewardVideo() override { Unexpected("createRewardVideo"); }
    void showRewardVideo() override { Unexpected("showRewardVideo"); }
    void createHouseAdsInterstitial() override { Unexpected("createHouseAdsInterstitial"); }
    void showHouseAdsInterstitial() override { Unexpected("showHouseAdsInterstitial"); }
    void requestDataApp() override { Unexpected("requestDataApp"); }
    void showRateUsDialog() override { Unexpected("showRateUsDialog"); }

private:
    void Unexpected(const std::string& method) {
        // ADD_FAILURE is not fatal: the test is marked failed but runs on, so its later checks
        // still report.
        ADD_FAILURE() << "the controller asked for " << method;
    }
    Journal& journal_;
};

// The controller alone on the sample songs, with fake panels and host, the real MIDI player on
// silent audio and the real lyric window; started, with the journal of its start taken.
class Controller {
public:
    // The default is the sample catalogue; pass an empty vector to test a controller without
    // songs.
    explicit Controller(const std::vector<TestSong>& songs = SampleSongs()) {
        // The resource store already points at this folder, so the songs must be written before
        // the catalogue is loaded from it.
        WriteSongFolder(folder_.Path(), songs);
        data.GetListData();
        // The panels are plain pointers and must be set before Start, which already asks the list
        // to show itself.
        game.songList = &songList;
        game.playerPanel = &playerPanel;
        game.recordList = &recordList;
        game.canvasMenu = &menu;
        game.canvasTheme = &theme;
        game.Start();
        // Taking the entries here leaves the journal empty, so a test's first Take holds only what
        // the test itself caused.
        startJournal = Take();
        // Subscribed after Start, so the counter covers only selection changes that come later.
        data.Selection().Subscribe([this] { ++selectionChanges; });
    }

    // What the controller asked since the last look.
    Journal Take() { return std::exchange(journal, {}); }
    // Advances the loop in steps of a sixtieth of a second: Frames(60) is one second of playback.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            loop.Tick(1.0 / 60);
    }
    // Songs are numbered from 1 as in the tests, so Song(3) is itemSongs[2]. The number is not
    // checked and must lie between 1 and the catalogue's size.
    ItemSong& Song(int number) { return data.itemSongs[static_cast<std::size_t>(number - 1)]; }
    // Gives 0 when no song is selected, which no song number in these tests equals.
    int Current() const { return data.itemSelected() ? data.itemSelected()->index : 0; }

private:
    // Declared first so that it is built before the members that take its path, and destroyed
    // after all of them.
    TempFolder folder_;

public:
    // Members are built in the order written and many take references to earlier ones: the audio
    // needs the loop, the synthesizer the audio, the player all of these and the log. Keep a new
    // member below whatever it refers to.
    platform::FrameLoop loop;
    platform::MemoryLog log;
    platform::FolderResourceStore resources{folder_.Path()};
    platform::OfflineAudioEngine audio{loop, 44100};
    SilentSynthesizer synth{audio};
    midi::MidiPlayer player{loop, synth, log};
    platform::ui::HeadlessElement lyricsLabel;
    LyricsManager lyrics{loop, resources, [] { return std::string("#FF0000"); }, lyricsLabel};
    HeadlessAppSettings app;
    GlobalDataManager data{resources};
    // Must stay above the fakes, which bind references to it when they are built.
    Journal journal;
    FakeHost host{journal};
    FakeSongList songList{journal};
    FakePlayerPanel playerPanel{journal};
    FakeRecordList recordList{journal};
    FakeAnimator menu{journal, "menu"};
    FakeAnimator theme{journal, "theme"};
    core::SongTuningStore tunings{folder_.Path(), log};
    // Comes after every object it is given, so it is destroyed before them.
    GameManager game{resources, player, lyrics, app, data, tunings, host};
    Journal startJournal;
    int selectionChanges = 0;
};

TEST(GameManagerTest, StartShowsTheSongListAtSixtyFramesOnAScreenThatStaysOn) {
    Controller c;
    EXPECT_EQ(c.startJournal, Journal{"list Show"});
    EXPECT_EQ(c.game.posCanvas, Pos::ListSong);
    EXPECT_EQ(c.app.targetFrameRate, 60);
    EXPECT_TRUE(c.app.screenKeptOn);
    EXPECT_FALSE(c.game.IsPlayerPlaying());
}

// The steps run on one controller, each starting where the one before ended, so moving or removing
// a row changes what later rows should expect. "Back again", for example, asks nothing only
// because the list is already in front.
TEST(GameManagerTest, EachMoveAsksItsPanelsInOrderFromWhereverItStarts) {
    Controller c;
    struct Step {
        const char* name;
        std::function<void()> run;
        Pos pos;
        Journal asked;
    };
    const std::vector<Step> steps = {
        {"a row's Play",
         [&] { c.game.PlaytSong(c.Song(3)); },
         Pos::Player,
         {"list Close", "player Show", "player UpdateTitle"}},
        {"Play again in front",
         [&] { c.game.PlaytSong(c.Song(2)); },
         Pos::Player,
         {"player UpdateTitle"}},
        {"back", [&] { c.game.ChangeToListScene(); }, Pos::ListSong, {"list Show", "player Close"}},
        {"back again", [&] { c.game.ChangeToListScene(); }, Pos::ListSong, {}},
        {"now playing",
         [&] { c.game.ChangeToPlayerSceneFromPlay(); },
         Pos::Player,
         {"list CloseDown", "player ShowUp"}},
        {"slide down",
         [&] { c.game.ChangeToListSceneFromPlayer(); },
         Pos::ListSong,
         {"list UpdateListView", "list ShowUp", "player CloseDown"}},
        {"menu", [&] { c.game.ShowMenuCanvas(); }, Pos::MenuPanel, {"menu FadeIn"}},
        {"themes",
         [&] { c.game.ShowCanvasTheme(); },
         Pos::ThemePanel,
         {"interstitial", "menu FadeOut", "theme FadeIn"}},
        {"close themes", [&] { c.game.CloseCanvasTheme(); }, Pos::ListSong, {"theme FadeOut"}},
        {"recordings",
         [&] { c.game.ShowListRecordCanvas(); },
         Pos::ListSong,
         {"interstitial", "menu FadeOut", "recordings Show", "list Close",
          "recordings ChangeToListRecord"}},
        {"close recordings",
         [&] { c.game.CloseListRecordCanvas(); },
         Pos::ListSong,
         {"recordings Close", "list UpdateListView", "list Show"}},
        {"menu from the player",
         [&] {
             c.game.ChangeToPlayerSceneFromPlay();
             // Drops the entries of getting to the player, so the step's journal holds only what
             // opening the menu asked.
             c.Take();
             c.game.ShowMenuCanvas();
         },
         Pos::MenuPanel,
         {"menu FadeIn"}},
        {"close menu", [&] { c.game.CloseMenuCanvas(); }, Pos::ListSong, {"menu FadeOut"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        EXPECT_EQ(c.Take(), step.asked);
        EXPECT_EQ(c.game.posCanvas, step.pos);
    }
    // No move stopped the song chosen last.
    EXPECT_EQ(c.Current(), 2);
    EXPECT_TRUE(c.game.IsPlayerPlaying());
}

// With seven sample songs, next from 7 gives 1 and previous from 1 gives 7. A song merely taken as
// default does not count as a starting point: next still gives 1, where after really playing song
// 1 it gives 2.
TEST(GameManagerTest, NextAndPreviousWalkTheCatalogueWithWrapAround) {
    struct Case {
        const char* start;
        std::function<void(Controller&)> setUp;
        int next;
        int previous;
    };
    const std::vector<Case> cases = {
        {"nothing chosen yet", [](Controller&) {}, 1, 7},
        {"first song taken as default", [](Controller& c) { c.game.ChangeToPlayerSceneFromPlay(); },
         1, 7},
        {"first song playing", [](Controller& c) { c.game.PlaytSong(c.Song(1)); }, 2, 7},
        {"song 3 playing", [](Controller& c) { c.game.PlaytSong(c.Song(3)); }, 4, 2},
        {"last song playing", [](Controller& c) { c.game.PlaytSong(c.Song(7)); }, 1, 6},
    };
    for (const Case& k : cases) {
        for (bool forward : {true, false}) {
            SCOPED_TRACE(std::string(k.start) + (forward ? ", next" : ", previous"));
            // A fresh controller for each direction, because the first move would change the
            // starting point of the second.
            Controller c;
            k.setUp(c);
            // Must be read before the move, which always ends with the player in front.
            const bool inFront = c.game.posCanvas == Pos::Player;
            c.Take();
            c.selectionChanges = 0;
            forward ? c.game.NextSong() : c.game.PrevSong();

            const int expected = forward ? k.next : k.previous;
            EXPECT_EQ(c.Current(), expected);
            EXPECT_EQ(c.data.positionSong(), expected);
            // Exactly one notification, even where the default song 1 is chosen again as the next
            // one.
            EXPECT_EQ(c.selectionChanges, 1);
            EXPECT_TRUE(c.game.IsPlayerPlaying());
            EXPECT_EQ(c.game.posCanvas, Pos::Player);
            Journal asked = {"interstitial"};
            // Only a move that starts from the list swaps the panels; with the player already in
            // front just the title is refreshed.
            if (!inFront)
                asked.insert(asked.end(), {"list Close", "player Show"});
            asked.push_back("player UpdateTitle");
            EXPECT_EQ(c.Take(), asked);
        }
    }
}

TEST(GameManagerTest, DuringATakeEveryMusicChangeIsRefusedWithAToastAndNothingElse) {
    Controller c;
    c.game.PlaytSong(c.Song(3));
    // Plays for a second, so that the saved tick is far enough in for a later restart to show as a
    // smaller one.
    c.Frames(60);
    const std::int64_t tick = c.player.CurrentTick();
    // Set after the song has started, since PlaytSong is itself refused while this is true.
    c.playerPanel.recording = true;
    c.Take();
    c.selectionChanges = 0;

    const std::vector<std::pair<const char*, std::function<void()>>> refused = {
        {"back", [&] { c.game.ChangeToListScene(); }},
        {"slide down", [&] { c.game.ChangeToListSceneFromPlayer(); }},
        {"next", [&] { c.game.NextSong(); }},
        {"previous", [&] { c.game.PrevSong(); }},
        {"stop", [&] { c.game.StopSong(); }},
        {"play/stop", [&] { c.game.BtnPlayClick(); }},
        {"a row's Play", [&] { c.game.PlaytSong(c.Song(1)); }},
    };
    for (const auto& [name, operation] : refused) {
        SCOPED_TRACE(name);
        operation();
        EXPECT_EQ(c.Take(), Journal{"toast Recording is running!"});
        EXPECT_EQ(c.game.posCanvas, Pos::Player);
        EXPECT_TRUE(c.game.IsPlayerPlaying());
    }
    EXPECT_EQ(c.Current(), 3);
    EXPECT_EQ(c.selectionChanges, 0);
    // A refused call that had restarted the song would leave the player below the saved tick.
    EXPECT_GE(c.player.CurrentTick(), tick);

    // A take restarts its song and stops it without the guard.
    c.game.ReplaySong();
    c.Frames(1);
    // One frame into the restarted song lies well before the position reached after sixty.
    EXPECT_LT(c.player.CurrentTick(), tick);
    c.game.StopSongOnRecord();
    EXPECT_FALSE(c.game.IsPlayerPlaying());
    // The recording flag is still true here, so an empty journal shows that neither call raised
    // the toast.
    EXPECT_TRUE(c.Take().empty());
}

TEST(GameManagerTest, StartingASongRestoresFullVolumeButThePlayToggleDoesNot) {
    Controller c;
    c.game.PlaytSong(c.Song(1));
    c.game.VolumePlayerMidi(0.4f);
    c.game.BtnPlayClick();  // stops
    c.game.BtnPlayClick();  // plays again
    EXPECT_TRUE(c.game.IsPlayerPlaying());
    EXPECT_FLOAT_EQ(c.game.VolumePlayerMidi(), 0.4f);

    c.game.ReplaySong();
    EXPECT_FLOAT_EQ(c.game.VolumePlayerMidi(), 1.0f);

    // Lowered again because ReplaySong has just restored it; otherwise the next check would pass
    // without PlaytSong doing anything.
    c.game.VolumePlayerMidi(0.4f);
    c.game.PlaytSong(c.Song(2));
    EXPECT_FLOAT_EQ(c.game.VolumePlayerMidi(), 1.0f);
    // Asks the synthesizer as well, to show that the volume reached it and is not just a value the
    // controller remembers.
    EXPECT_FLOAT_EQ(c.synth.Volume(), 1.0f);
}

TEST(GameManagerTest, OnAnEmptyCatalogueNothingIsChosenOrPlayed) {
    Controller c(std::vector<TestSong>{});
    c.game.NextSong();
    c.game.PrevSong();
    c.game.BtnPlayClick();
    c.game.ReplaySong();
    c.game.ChangeToPlayerSceneFromPlay();
    EXPECT_EQ(c.data.itemSelected(), nullptr);
    EXPECT_FALSE(c.game.IsPlayerPlaying());
    // Next and previous do not even ask for an interstitial here, yet the player panel still
    // opens. The extra parentheses keep the macro from splitting its argument at the comma inside
    // the braces.
    EXPECT_EQ(c.Take(), (Journal{"list CloseDown", "player ShowUp"}));
}

}  // namespace
