// The tunings remembered per song, and their words on the song's row.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/SongTuningStore.h"
#include "core/SongTuningText.h"
#include "platform/headless/MemoryLog.h"
#include "tests/support/TempFolder.h"

namespace core {
namespace {

using midi::GuideMode;
using midi::SongTuning;

void WriteText(const std::filesystem::path& file, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // store opens the file.
    std::ofstream(file, std::ios::binary) << text;
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Two stores in turn use one folder. The first is destroyed at the end of its block, so what the
// second one answers can only come from the file.
TEST(SongTuningStoreTest, TuningsHoldAcrossRunsAndASongBackAsWrittenLeavesTheFile) {
    TempFolder folder;
    platform::MemoryLog log;
    {
        SongTuningStore store(folder.Path(), log);
        EXPECT_EQ(store.Of("Silent Night.mid"), SongTuning{});
        EXPECT_TRUE(store.Set("Silent Night.mid", {-3, 80, GuideMode::Off}));
        EXPECT_TRUE(store.Set("/home/me/songs/mine.kar", {.guide = GuideMode::Louder}));
        EXPECT_TRUE(store.Set("Yankee Doodle.mid", {.key = 2}));
        // Setting the default tuning takes the song out again: the text read below must not hold
        // its name at all, not merely a default entry.
        EXPECT_TRUE(store.Set("Yankee Doodle.mid", {}));
    }
    SongTuningStore again(folder.Path(), log);
    EXPECT_EQ(again.Of("Silent Night.mid"), (SongTuning{-3, 80, GuideMode::Off}));
    EXPECT_EQ(again.Of("/home/me/songs/mine.kar"), (SongTuning{.guide = GuideMode::Louder}));
    EXPECT_EQ(again.Of("Yankee Doodle.mid"), SongTuning{});
    const std::string text = ReadText(folder.Path() / SongTuningStore::kFileName);
    EXPECT_EQ(text.find("Yankee"), std::string::npos) << text;
    // The tuning file must be the only one in the folder, so a save may leave no temporary or
    // backup file behind.
    EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{SongTuningStore::kFileName});
    EXPECT_TRUE(log.lines.empty());
}

// A value out of range is moved to the nearest limit: key 40 becomes 12 and -99.5 becomes -12,
// tempo 1e9 becomes 150 and 10 becomes 50. Values between steps are rounded, so key 2.4 gives 2
// and tempo 87 gives 85. A value of the wrong kind, such as the text "3" for a key or the unknown
// word "loud", falls back to its default without an error.
TEST(SongTuningStoreTest, StoredValuesAreHeldToTheirRange) {
    TempFolder folder;
    WriteText(folder.Path() / SongTuningStore::kFileName, R"({
        "high": {"key": 40, "tempo": 1e9, "guide": "louder"},
        "low": {"key": -99.5, "tempo": 10, "guide": "off"},
        "between steps": {"key": 2.4, "tempo": 87},
        "other kinds": {"key": "3", "tempo": null, "guide": "loud"},
        "no object": 5
    })");
    platform::MemoryLog log;
    SongTuningStore store(folder.Path(), log);
    EXPECT_EQ(store.Of("high"), (SongTuning{12, 150, GuideMode::Louder}));
    EXPECT_EQ(store.Of("low"), (SongTuning{-12, 50, GuideMode::Off}));
    EXPECT_EQ(store.Of("between steps"), (SongTuning{2, 85, GuideMode::AsWritten}));
    EXPECT_EQ(store.Of("other kinds"), SongTuning{});
    EXPECT_EQ(store.Of("no object"), SongTuning{});
}

TEST(SongTuningStoreTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    TempFolder folder;
    const auto file = folder.Path() / SongTuningStore::kFileName;
    // Cut off in the middle of a value, so that it cannot be parsed as JSON.
    WriteText(file, "{\"Silent Night.mid\": {\"key\": ");
    platform::MemoryLog log;
    SongTuningStore store(folder.Path(), log);
    EXPECT_EQ(store.Of("Silent Night.mid"), SongTuning{});
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "kept as"));
    // Saving after a failed read must write a new file and leave the kept copy alone; the next two
    // lines check both, the second through a fresh store.
    EXPECT_TRUE(store.Set("Silent Night.mid", {.key = 1}));
    EXPECT_EQ(ReadText(file.string() + ".unreadable"), "{\"Silent Night.mid\": {\"key\": ");
    EXPECT_EQ(SongTuningStore(folder.Path(), log).Of("Silent Night.mid"), SongTuning{.key = 1});
}

TEST(SongTuningTextTest, SaysWhatDiffersFromTheSongAsWritten) {
    const struct {
        SongTuning tuning;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{-3, 80, GuideMode::AsWritten}, "Key \u22123 \u00B7 80 %"},
        {{.key = 2}, "Key +2"},
        {{.tempoPercent = 150, .guide = GuideMode::Off}, "150 % \u00B7 No melody"},
        {{.guide = GuideMode::Louder}, "Melody louder"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TuningText(c.tuning), c.text);
}

}  // namespace
}  // namespace core
