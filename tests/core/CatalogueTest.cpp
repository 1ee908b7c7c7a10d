#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/GlobalDataManager.h"

namespace {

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

struct Entry {
    int index;
    std::string title, artist, fileMidi, urlMidi;
    bool operator==(const Entry&) const = default;
};

std::vector<Entry> Load(const std::optional<std::string>& catalogue) {
    TextStore store;
    if (catalogue)
        store.texts["list_data"] = *catalogue;
    GlobalDataManager data(store);
    bool done = false;
    data.GetListData([&] { done = true; });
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

TEST(CatalogueTest, ASecondRequestKeepsTheLoadedEntries) {
    TextStore store;
    store.texts["list_data"] = "h\nA,B,C,D\n";
    GlobalDataManager data(store);
    data.GetListData();
    GlobalDataManager::ItemSong* first = &data.itemSongs.front();
    data.itemSelected = first;
    store.texts["list_data"] = "h\nX,Y,Z,W\n";
    int calls = 0;
    data.GetListData([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(data.itemSongs.size(), 1u);
    EXPECT_EQ(&data.itemSongs.front(), first);
    EXPECT_EQ(data.itemSelected->Title(), "A");
}

TEST(CatalogueTest, AnEmptyCatalogueIsLoadedAgainOnTheNextRequest) {
    TextStore store;
    GlobalDataManager data(store);
    data.GetListData();
    EXPECT_TRUE(data.itemSongs.empty());
    store.texts["list_data"] = "h\nA,B,C,D\n";
    data.GetListData();
    EXPECT_EQ(data.itemSongs.size(), 1u);
}

TEST(CatalogueTest, TheFirstInstanceStaysTheSharedOne) {
    TextStore store;
    GlobalDataManager first(store);
    {
        GlobalDataManager second(store);
        EXPECT_EQ(GlobalDataManager::intance, &first);
    }
    EXPECT_EQ(GlobalDataManager::intance, &first);
}

}  // namespace
