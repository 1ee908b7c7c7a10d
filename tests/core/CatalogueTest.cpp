/*
 * Checks how the song list is filled, numbered and kept, using resource stores that serve the
 * catalogue text from memory. Texts go through a data manager, and the entries it produces are
 * compared with expected ones or with a simple reader of the same text. A second store blocks its
 * reader until it is released, which lets the tests decide what happens before, during and after a
 * background load. The remaining tests follow the current song and its listeners while songs are
 * selected, added, replaced or loaded again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/GlobalDataManager.h"
#include "platform/FrameLoop.h"

namespace {
using core::GlobalDataManager;
using core::SongSelection;

// The texts are public so that a test can change a resource between two loads and see whether it
// was read again. A name that is not in the map answers like a missing resource.
class TextStore : public platform::ResourceStore {
public:
    std::optional<std::string> LoadText(std::string_view name) const override {
        auto it = texts.find(std::string(name));
        if (it == texts.end())
            return std::nullopt;
        return it->second;
    }
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view) const override {
        return std::nullopt;
    }
    std::map<std::string, std::string> texts;
};

// Holds the catalogue back until the test lets it go, as a slow disk would.
class HeldStore : public TextStore {
public:
    std::optional<std::string> LoadText(std::string_view name) const override {
        // Waiting on a shared future works from a const method and may be done repeatedly. After
        // the release, later reads pass straight through.
        released_.wait();
        return TextStore::LoadText(name);
    }
    // May be called once per store, because setting a promise's value a second time throws.
    void Release() { release_.set_value(); }

private:
    std::promise<void> release_;
    // Must stay below the promise, since members are initialised in the order of their declaration
    // and this one takes its future from it.
    std::shared_future<void> released_ = release_.get_future().share();
};

// Ticks `loop` until `done` holds, for at most a minute of wall clock.
template <typename Done>
void TickUntil(platform::FrameLoop& loop, Done done) {
    // On a timeout the function just returns, so callers have to check the outcome themselves. The
    // steady clock keeps the limit independent of changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The condition is tested before the tick, so no further frame runs once it holds.
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        loop.Tick(1.0 / 60);
        std::this_thread::yield();
    }
}

// Holds its own strings, so the entries remain usable after the manager they were read from is
// gone.
struct Entry {
    int index;
    std::string title, artist, fileMidi, urlMidi;
    bool operator==(const Entry&) const = default;
};

// Reads one catalogue with a fresh manager and returns copies of its entries. Passing no value
// leaves the resource missing, which differs from passing an empty text.
std::vector<Entry> Load(const std::optional<std::string>& catalogue) {
    TextStore store;
    if (catalogue)
        store.texts["list_data"] = *catalogue;
    GlobalDataManager data(store);
    bool done = false;
    data.GetListData([&] { done = true; });
    // Without a background load the callback has already run when the call returns. The manager
    // also counts as initialised when the resource was missing or held no songs.
    EXPECT_TRUE(done);
    EXPECT_TRUE(data.initItemSong);
    std::vector<Entry> entries;
    for (const auto& song : data.itemSongs) {
        entries.push_back({song.index, std::string(song.Title()), std::string(song.Artist()),
                           song.FileMidi(), std::string(song.UrlMidi())});
    }
    return entries;
}

TEST(CatalogueTest, ReadsLinesAsTheyAreWritten) {
    struct Case {
        const char* name;
        std::optional<std::string> text;
        std::vector<Entry> expected;
    };
    // Numbers count accepted lines, not lines of text: after a line of three fields and one of
    // five, "T,U,V,W" is song 1, even without a line end after it. Only "\n" ends a line, so the
    // "\r" of a Windows line stays in the last field.
    const std::vector<Case> cases = {
        {"missing resource", std::nullopt, {}},
        {"header only", "name,artist,filemidi,urlmidi\n", {}},
        {"header always skipped", "A,B,C,D\nE,F,G,H\n", {{1, "E", "F", "Midis/G", "H"}}},
        {"three and five fields skipped",
         "h\nA,B,C\nA,B,C,D,E\nT,U,V,W",
         {{1, "T", "U", "Midis/V", "W"}}},
        {"empty artist and url",
         "h\nSong,,Song.mid.bytes,\n",
         {{1, "Song", "", "Midis/Song.mid.bytes", ""}}},
        {"blank lines use no number",
         "h\nA,B,C,D\n  \t\n\nE,F,G,H\n",
         {{1, "A", "B", "Midis/C", "D"}, {2, "E", "F", "Midis/G", "H"}}},
        {"spaces stay in fields",
         "h\nTitle , Artist,F, \n",
         {{1, "Title ", " Artist", "Midis/F", " "}}},
        {"windows line ends", "h\r\nA,B,C,\r\n", {{1, "A", "B", "Midis/C", "\r"}}},
        {"duplicates stay",
         "h\nA,B,C,D\nA,B,C,D",
         {{1, "A", "B", "Midis/C", "D"}, {2, "A", "B", "Midis/C", "D"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Load(c.text), c.expected) << c.name;
}

// The reading rule spelt out line by line: after the header, each line of exactly four fields
// is an entry.
std::vector<Entry> ReadLineByLine(const std::string& text) {
    std::vector<Entry> entries;
    // The first line end closes the header. A text without one has no entries, and the loop does
    // not run.
    std::size_t start = text.find('\n');
    while (start != std::string::npos) {
        ++start;
        const std::size_t end = text.find('\n', start);
        // On a last line without a line end, `end` is npos; the length is then far beyond the text
        // and substr stops at the end. Setting `start` to npos afterwards ends the loop.
        const std::string line = text.substr(start, end - start);
        start = end;
        // Starting with one empty field makes a line of three commas give four fields, and an
        // empty line one.
        std::vector<std::string> fields(1);
        for (const char c : line) {
            if (c == ',')
                fields.emplace_back();
            else
                fields.back() += c;
        }
        if (fields.size() == 4) {
            entries.push_back({static_cast<int>(entries.size() + 1), fields[0], fields[1],
                               "Midis/" + fields[2], fields[3]});
        }
    }
    return entries;
}

TEST(CatalogueTest, RandomTextsAreReadByTheLineRule) {
    // Commas and line ends fall at every place of the eight-byte words the reading scans.
    const std::string bytes = std::string(",,,,\n\n\rab\xc3\xa9 ") + std::string(1, '\0');
    std::mt19937 random(3);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int length = std::uniform_int_distribution<int>(0, 200)(random);
        for (int i = 0; i < length; ++i)
            text += bytes[std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random)];
        EXPECT_EQ(Load(text), ReadLineByLine(text)) << testing::PrintToString(text);
    }
}

TEST(CatalogueTest, ASecondRequestKeepsTheLoadedEntries) {
    TextStore store;
    store.texts["list_data"] = "h\nA,B,C,D\n";
    GlobalDataManager data(store);
    data.GetListData();
    // The address is kept to show that the second request leaves the entry in place, and does not
    // merely build an equal one.
    GlobalDataManager::ItemSong* first = &data.itemSongs.front();
    data.Selection().Select(*first, first->index);
    store.texts["list_data"] = "h\nX,Y,Z,W\n";
    int calls = 0;
    // The callback still runs although nothing is loaded, so a caller can rely on it in both
    // cases.
    data.GetListData([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(data.itemSongs.size(), 1u);
    EXPECT_EQ(&data.itemSongs.front(), first);
    EXPECT_EQ(data.itemSelected()->Title(), "A");
}

TEST(CatalogueTest, AnEmptyCatalogueIsLoadedAgainOnTheNextRequest) {
    TextStore store;
    GlobalDataManager data(store);
    // This load finds no resource. The manager must not take the empty list as final, or a
    // catalogue that appears later would never be read.
    data.GetListData();
    EXPECT_TRUE(data.itemSongs.empty());
    store.texts["list_data"] = "h\nA,B,C,D\n";
    data.GetListData();
    EXPECT_EQ(data.itemSongs.size(), 1u);
}

TEST(CatalogueTest, ABackgroundLoadArrivesInAFrameAfterItIsIn) {
    HeldStore store;
    store.texts["list_data"] = "h\nA,B,C,D\nE,F,G,H\n";
    platform::FrameLoop loop;
    GlobalDataManager data(store);
    int loaded = 0;
    data.GetListDataInBackground(loop, [&] { ++loaded; });
    // The store is still held, so these frames have nothing to deliver: the list stays empty and
    // the callback has not run.
    for (int frame = 0; frame < 3; ++frame)
        loop.Tick(1.0 / 60);
    EXPECT_EQ(loaded, 0);
    EXPECT_TRUE(data.itemSongs.empty());
    EXPECT_FALSE(data.initItemSong);
    // Frames keep coming for it, also in a window that would rest.
    EXPECT_TRUE(loop.WantsFrames());

    store.Release();
    // The songs are handed over within a tick, not from the loading thread, so the loop has to be
    // driven until they arrive.
    TickUntil(loop, [&] { return loaded > 0; });
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(loop.WantsFrames());
    ASSERT_EQ(data.itemSongs.size(), 2u);
    EXPECT_EQ(data.itemSongs[1].Title(), "E");
    EXPECT_TRUE(data.initItemSong);
    // One more frame shows that the delivery is not repeated.
    loop.Tick(1.0 / 60);
    EXPECT_EQ(loaded, 1);

    // Loaded with songs, a further request answers at once.
    data.GetListDataInBackground(loop, [&] { ++loaded; });
    // The count rises from 1 to 2 with no tick in between.
    EXPECT_EQ(loaded, 2);
}

TEST(CatalogueTest, ARequestDuringABackgroundLoadWaitsForItAndRunsBothCallbacks) {
    HeldStore store;
    store.texts["list_data"] = "h\nA,B,C,D\n";
    platform::FrameLoop loop;
    GlobalDataManager data(store);
    std::vector<std::string> calls;
    data.GetListDataInBackground(loop, [&] { calls.push_back("background"); });
    // The request below blocks this thread until the load is in, so another thread has to release
    // the store.
    std::thread release([&] { store.Release(); });
    data.GetListData([&] { calls.push_back("request"); });
    release.join();
    // The earlier request is answered first. The frame that follows must not run the background
    // callback a second time, now that the blocking request has taken over its delivery.
    EXPECT_EQ(calls, (std::vector<std::string>{"background", "request"}));
    EXPECT_EQ(data.itemSongs.size(), 1u);
    loop.Tick(1.0 / 60);
    EXPECT_EQ(calls.size(), 2u);
}

TEST(CatalogueTest, AManagerEndedDuringABackgroundLoadLeavesTheFramesAlone) {
    HeldStore store;
    store.texts["list_data"] = "h\nA,B,C,D\n";
    platform::FrameLoop loop;
    int loaded = 0;
    {
        GlobalDataManager data(store);
        data.GetListDataInBackground(loop, [&] { ++loaded; });
        // The store is released before the scope ends, so the load can finish while the manager
        // goes away. Since no frame ran in between, the callback was still due, and the tick after
        // the scope must not run it.
        store.Release();
    }
    loop.Tick(1.0 / 60);
    EXPECT_EQ(loaded, 0);
}

TEST(CatalogueTest, TheCurrentSongTellsItsListenersOfEachChangeOnce) {
    TextStore store;
    store.texts["list_data"] = "h\nA,B,C,D\nE,F,G,H\n";
    GlobalDataManager data(store);
    data.GetListData();
    SongSelection& selection = data.Selection();
    std::vector<std::string> told;
    const auto first = selection.Subscribe([&] {
        told.push_back(data.itemSelected() ? std::string(data.itemSelected()->Title()) : "-");
    });
    // A listener that leaves while it is told is not told again, and the others still are.
    SongSelection::Subscription once = 0;
    // The listener captures `once` by reference because its number is known only when Subscribe
    // returns; by the time it is told of a change, the variable holds that number.
    once = selection.Subscribe([&] {
        told.push_back("once");
        selection.Unsubscribe(once);
    });

    // Selects the first song at position 0, and both listeners are told: "A", then "once".
    data.SelectFirstSongIfNone();
    EXPECT_EQ(data.positionSong(), 0);
    selection.Select(data.itemSongs[0], 0);  // no change
    // The song is the same but its position goes from 0 to 1, which counts as a change and adds
    // the second "A".
    selection.Select(data.itemSongs[0], 1);
    data.SelectFirstSongIfNone();  // one is chosen already
    selection.Select(data.itemSongs[1], 2);
    selection.Unsubscribe(first);
    // Nobody is subscribed any more, so the selection changes without adding to the list, which
    // ends at "E".
    selection.Select(data.itemSongs[0], 1);

    EXPECT_EQ(told, (std::vector<std::string>{"A", "once", "A", "E"}));
    EXPECT_EQ(data.itemSelected(), &data.itemSongs[0]);
    EXPECT_EQ(data.positionSong(), 1);
}

}  // namespace

// Songs of the singer's own follow the catalogue's, numbered on; the current song stays the
// current one while entries are added and move, and outlives a reload of the catalogue.
TEST(CatalogueTest, OwnSongsFollowTheCatalogueAndKeepTheCurrentSong) {
    TextStore store;
    store.texts["list_data"] = "h\nA,B,C,D\n";
    GlobalDataManager data(store);
    data.GetListData();
    // The first title holds a comma and the second a line end. The comma is kept and the line end
    // becomes a space, while the paths stay as given, without the "Midis/" that the catalogue's
    // files get.
    const std::vector<GlobalDataManager::OwnSong> first = {
        {"Mine, with a comma", "Me", "/songs/mine.mid"}, {"Two\nlines", "", "/songs/two.kar"}};
    data.AddOwnSongs(first);
    ASSERT_EQ(data.itemSongs.size(), 3u);
    const GlobalDataManager::ItemSong& mine = data.itemSongs[1];
    EXPECT_EQ(mine.index, 2);
    EXPECT_EQ(mine.Title(), "Mine, with a comma");
    EXPECT_EQ(mine.Artist(), "Me");
    EXPECT_EQ(mine.FileMidi(), "/songs/mine.mid");
    EXPECT_EQ(data.itemSongs[2].Title(), "Two lines");
    EXPECT_EQ(data.itemSongs[0].FileMidi(), "Midis/C");

    data.Selection().Select(data.itemSongs[2], 3);
    std::vector<std::string> paths;
    // A thousand additions make it likely that the list has to grow its storage. The list is then
    // 1 + 2 + 1000 = 1003 long, and the current song must still be its third entry.
    for (int i = 0; i < 1000; ++i)
        paths.push_back("/songs/more" + std::to_string(i) + ".mid");
    std::vector<GlobalDataManager::OwnSong> more;
    for (const std::string& path : paths)
        more.push_back({"More", "", path});
    data.AddOwnSongs(more);
    ASSERT_EQ(data.itemSongs.size(), 1003u);
    EXPECT_EQ(data.itemSelected(), &data.itemSongs[2]);
    EXPECT_EQ(data.positionSong(), 3);

    // The current song moves with its file when songs before it go.
    data.ReplaceOwnSongs(std::vector<GlobalDataManager::OwnSong>{first[1]});
    ASSERT_EQ(data.itemSongs.size(), 2u);
    EXPECT_EQ(data.itemSelected(), &data.itemSongs[1]);
    EXPECT_EQ(data.positionSong(), 2);
    // With its file no longer in the list, the current song becomes none and does not fall back to
    // another entry.
    data.ReplaceOwnSongs({});
    EXPECT_EQ(data.itemSelected(), nullptr);
}

// A catalogue that could not be read is read again on the next request, also with own songs in
// the list, and they stay after it.
TEST(CatalogueTest, OwnSongsStayWhenTheCatalogueIsLoadedAgain) {
    TextStore store;
    GlobalDataManager data(store);
    data.GetListData();
    // The catalogue is still empty here, so this song stands alone in the list. A list that is not
    // empty must therefore not be taken as proof that the catalogue was read.
    data.AddOwnSongs(std::vector<GlobalDataManager::OwnSong>{{"Mine", "Me", "/songs/mine.mid"}});
    store.texts["list_data"] = "h\nX,Y,Z,W\nP,Q,R,S\n";
    data.GetListData();
    // The two catalogue songs go in front, and the own song is renumbered to 3.
    ASSERT_EQ(data.itemSongs.size(), 3u);
    EXPECT_EQ(data.itemSongs[2].FileMidi(), "/songs/mine.mid");
    EXPECT_EQ(data.itemSongs[2].index, 3);
}
