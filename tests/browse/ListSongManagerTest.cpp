/*
 * Checks what the song list shows while it is searched, while songs start and stop, and when the
 * catalogue is missing. Each test builds its own home scene, presses and types into elements by
 * their path, and reads the rows back by their texts and by which of Play and Stop is shown. Row
 * names count from 0 and song numbers from 1, so row0 of the full list holds song 1.
 */
#include "browse/ListSongManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/scenarios/support/HomeFixture.h"

namespace {
using browse::ListSongManager;

// The catalogue numbers the song list shows, top row first.
std::vector<std::string> Numbers(HomeFixture& f) {
    std::vector<std::string> numbers;
    // The cast is not checked at run time, so it holds only as long as the scene builds this
    // element as a list view.
    auto& list = static_cast<platform::ui::HeadlessListView&>(f.El("ListSong/Scroll"));
    for (int row = 0; row < list.Shown(); ++row) {
        numbers.push_back(f.El("ListSong/Scroll/row" + std::to_string(row) + "/Number").Text());
    }
    return numbers;
}

void Type(HomeFixture& f, const std::string& text) {
    f.El("ListSong/SearchBox").Type(text);
}

using Rows = std::vector<std::string>;
const Rows kFirstScreen = {"1", "2", "3", "4", "5", "6"};

TEST(ListSongManagerTest, SearchMatchesTitleOrArtistIgnoringCaseWithSpacesKept) {
    // Titles: 1 Love Me Tender, 3 Night Fever, 4 Endless Love, 5 Blue Night; artist 5 Lovers Club.
    struct Case {
        const char* query;
        Rows rows;
    };
    // "love" also finds song 5, through its artist. The spaces count: "night " matches "Night
    // Fever" but not "Blue Night", where nothing follows the word, and " night" does the reverse.
    const std::vector<Case> cases = {
        {"love", {"1", "4", "5"}}, {"LOVE", {"1", "4", "5"}}, {"lOvErS", {"5"}}, {"night ", {"3"}},
        {" night", {"5"}},         {"the beatles", {"2"}},    {"xyz", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.query + "\"");
        // A new scene for each case, so that no earlier query's results can pass for this one's.
        HomeFixture f;
        f.Press("ListSong/Search");
        Type(f, c.query);
        EXPECT_EQ(Numbers(f), c.rows);
        EXPECT_EQ(f.Scene().SongList().itemSongsSearch.size(), c.rows.size());
        EXPECT_TRUE(f.El("ListSong/SearchBox").IsShown());
    }
}

// Blanks and an emptied box are not searches: the list keeps the rows it had, be they the full
// catalogue or the last results. Closing the search is what brings the full list back here and
// empties itemSongsSearch.
TEST(ListSongManagerTest, BlankOrEmptiedQueriesKeepWhatTheListShows) {
    HomeFixture f;
    f.Press("ListSong/Search");
    EXPECT_EQ(f.El("ListSong/Search").Picture(), "icon_search_close");
    Type(f, "   ");
    EXPECT_EQ(Numbers(f), kFirstScreen);

    Type(f, "night");
    EXPECT_EQ(Numbers(f), (Rows{"3", "5"}));
    EXPECT_EQ(f.El("ListSong/Scroll/row1/Title").Text(), "Blue Night");
    Type(f, "  ");
    Type(f, "");
    EXPECT_EQ(Numbers(f), (Rows{"3", "5"}));

    f.Press("ListSong/Search");
    EXPECT_EQ(Numbers(f), kFirstScreen);
    EXPECT_FALSE(f.El("ListSong/SearchBox").IsShown());
    EXPECT_EQ(f.El("ListSong/Search").Picture(), "icon_search");
    EXPECT_TRUE(f.Scene().SongList().itemSongsSearch.empty());
    EXPECT_EQ(f.El("ListSong/SearchBox").Text(), "");  // the last text typed was ""
}

TEST(ListSongManagerTest, ReopeningTheSearchClearsTheBoxAndShowsTheWholeCatalogue) {
    HomeFixture f;
    f.Press("ListSong/Search");
    Type(f, "crazy");
    f.Press("ListSong/Search");
    // Closing leaves the typed text in the box; it is the next opening that clears it.
    EXPECT_EQ(f.El("ListSong/SearchBox").Text(), "crazy");

    f.Press("ListSong/Search");
    EXPECT_EQ(f.El("ListSong/SearchBox").Text(), "");
    EXPECT_EQ(Numbers(f), kFirstScreen);
    // Its rows can be played.
    f.Press("ListSong/Scroll/row2/Play");
    EXPECT_EQ(f.Data().itemSelected()->index, 3);
    EXPECT_TRUE(f.Game().IsPlayerPlaying());

    // Typing searches again after the reopening, once per keystroke.
    Type(f, "CRAZY");
    // Song 7 lies below the first screen, so the search covers the whole catalogue and not just
    // the rows in view.
    EXPECT_EQ(Numbers(f), (Rows{"7"}));
}

TEST(ListSongManagerTest, OnlyThePlayingSongsRowShowsStopAfterARefresh) {
    HomeFixture f;
    f.Press("ListSong/Scroll/row3/Play");
    // Starting a song from its row asks the host for one advert and nothing else.
    EXPECT_EQ(f.HostMethods(), std::vector<std::string>{"showInterstitialsAD"});
    // The player hides the list once a song starts, and a hidden row would not count as shown, so
    // the list has to be in front again before the rows are read.
    f.Game().ChangeToListSceneFromPlayer();
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        const std::string name = "ListSong/Scroll/row" + std::to_string(row);
        const bool playing = row == 3;
        EXPECT_EQ(f.El(name + "/Stop").IsShown(), playing);
        EXPECT_EQ(f.El(name + "/Play").IsShown(), !playing);
        EXPECT_EQ(f.El(name + "/animPlaying").GetBool("Play"), playing);
    }

    f.Press("ListSong/Scroll/row3/Stop");
    EXPECT_FALSE(f.Game().IsPlayerPlaying());
    for (int row = 0; row < 6; ++row) {
        const std::string name = "ListSong/Scroll/row" + std::to_string(row);
        EXPECT_TRUE(f.El(name + "/Play").IsShown());
        EXPECT_FALSE(f.El(name + "/Stop").IsShown());
    }
}

TEST(ListSongManagerTest, TheRowsFollowASongChangedOnThePlayerPanel) {
    HomeFixture f;
    f.Press("ListSong/Scroll/row0/Play");
    // Moves from song 1 to song 2, so the Stop button has to move from row0 to row1.
    f.Press("Player/Next");
    f.Press("Player/Back");  // comes back without a refresh of its own
    EXPECT_TRUE(f.El("ListSong/Scroll/row1/Stop").IsShown());
    EXPECT_FALSE(f.El("ListSong/Scroll/row0/Stop").IsShown());
    EXPECT_TRUE(f.El("ListSong/Scroll/row0/Play").IsShown());
}

// Beside the player the list stays on screen, and its rows follow the player in the next frame
// whatever changes it, with no refill of their own.
TEST(ListSongManagerTest, TheRowsFollowEveryChangeOfThePlayerInTheNextFrame) {
    struct Case {
        const char* change;
        std::function<void(HomeFixture&)> act;
        int playingRow;  // -1: none
    };
    // The first case adds nothing to the common start. The wait of 8 s outlasts the song in row0,
    // which ends with no press at all. Two presses on the player stop and start the same song, so
    // row0 is marked again.
    const std::vector<Case> cases = {
        {"started from a row", [](HomeFixture&) {}, 0},
        {"stopped on the player", [](HomeFixture& f) { f.Press("Player/Play"); }, -1},
        {"ended by itself", [](HomeFixture& f) { f.Wait(8.0); }, -1},
        {"another song on the player", [](HomeFixture& f) { f.Press("Player/Next"); }, 1},
        {"started again on the player",
         [](HomeFixture& f) {
             f.Press("Player/Play");
             f.Press("Player/Play");
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        HomeFixture f;
        f.Press("ListSong/Scroll/row0/Play");
        c.act(f);
        // The one frame the rows are given to catch up with the player.
        f.Frames(1);
        for (int row = 0; row < 3; ++row) {
            const std::string name = "ListSong/Scroll/row" + std::to_string(row);
            const bool playing = row == c.playingRow;
            // The rows' own state: in a phone's window the player hides the list.
            EXPECT_EQ(f.El(name + "/Stop").IsActive(), playing) << row;
            EXPECT_EQ(f.El(name + "/Play").IsActive(), !playing) << row;
            EXPECT_EQ(f.El(name + "/animPlaying").GetBool("Play"), playing) << row;
        }
    }
}

TEST(ListSongManagerTest, SearchResultsPlayTheirOwnSongAndMarkItPlaying) {
    HomeFixture f;
    f.Press("ListSong/Search");
    Type(f, "love");
    f.Press("ListSong/Scroll/row2/Play");  // song 5
    // The third result is song 5, while the third row of the full list is song 3: the row has to
    // play by what it shows, not by its place in the catalogue.
    EXPECT_EQ(f.Data().positionSong(), 5);
    f.Game().ChangeToListSceneFromPlayer();
    EXPECT_EQ(Numbers(f), (Rows{"1", "4", "5"}));
    EXPECT_TRUE(f.El("ListSong/Scroll/row2/Stop").IsShown());
    EXPECT_FALSE(f.El("ListSong/Scroll/row0/Stop").IsShown());
}

}  // namespace

namespace {

// Calling ShowCatalogue by hand plays the part of the catalogue's arrival. What it shows depends
// on the open search: everything while nothing is typed, the results once there is a query.
TEST(ListSongManagerTest, ACatalogueArrivingLateKeepsAnOpenSearchsResults) {
    HomeFixture f;
    ListSongManager& list = f.Scene().SongList();
    f.Press("ListSong/Search");
    list.ShowCatalogue();  // open with nothing typed: the whole catalogue
    EXPECT_EQ(Numbers(f), kFirstScreen);
    Type(f, "night");
    list.ShowCatalogue();
    EXPECT_EQ(Numbers(f), (Rows{"3", "5"}));
    EXPECT_EQ(list.itemSongsSearch.size(), 2u);
}

TEST(ListSongManagerTest, ACatalogueThatCannotBeLoadedIsSaidInPlaceOfTheRows) {
    HomeFixture f;
    platform::ui::HeadlessElement& message = f.El("ListSong/CatalogueMessage");
    EXPECT_FALSE(message.IsShown());
    const std::filesystem::path catalogue = f.ResourceFolder() / "list_data.txt";

    std::filesystem::remove(catalogue);
    // The list is read again on a restart, which now finds no file. The elements are looked up by
    // name again afterwards, not through the reference taken before it.
    f.Restart();
    EXPECT_TRUE(f.El("ListSong/CatalogueMessage").IsShown());
    EXPECT_EQ(f.El("ListSong/CatalogueMessage").Text(),
              "The song catalogue is missing or could not be read, so there are no songs.");
    EXPECT_TRUE(Numbers(f).empty());

    // A catalogue of no songs is not a failure.
    std::ofstream(catalogue) << "name,artist,filemidi,urlmidi\n";
    // The header line alone is a readable catalogue, so the list is as empty as before but without
    // the message. The stream above is a temporary, closed at the end of its statement, so the
    // restart finds the line written.
    f.Restart();
    EXPECT_FALSE(f.El("ListSong/CatalogueMessage").IsShown());
    EXPECT_TRUE(Numbers(f).empty());
}

}  // namespace
