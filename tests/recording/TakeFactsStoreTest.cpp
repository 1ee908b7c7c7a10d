// The facts kept beside each saved take.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/headless/MemoryLog.h"
#include "recording/TakeFactsStore.h"
#include "tests/support/TempFolder.h"

namespace recording {
namespace {

using midi::GuideMode;
using Facts = TakeFactsStore::Facts;

// An unopened file reads as an empty string, so a missing file shows up as a failed comparison.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A fact of another version (a mood) stays with its take when this one changes the tuning.
TEST(TakeFactsStoreTest, FactsHoldAcrossRunsKeepWhatThisVersionDoesNotKnowAndGoWithTheirTake) {
    TempFolder folder;
    const auto file = folder.Path() / TakeFactsStore::kFileName;
    // The unnamed stream closes at the end of this statement, so the text is on disk before a
    // store reads it.
    std::ofstream(file) << R"({"Record_a.wav": {"mood": "glad", "tuning": {"key": 1}}})";
    platform::MemoryLog log;
    {
        TakeFactsStore store(folder.Path(), log);
        EXPECT_EQ(store.Of("Record_a.wav"), Facts{{.key = 1}});
        EXPECT_EQ(store.Of("Record_none.wav"), Facts{});
        EXPECT_TRUE(store.Set("Record_a.wav", {{-2, 90, GuideMode::Off}}));
        EXPECT_TRUE(store.Set("Record_b.wav", {{.guide = GuideMode::Louder}}));
    }
    {
        // A second store on the same folder has only the file to go by, so these checks prove what
        // the first one wrote.
        TakeFactsStore store(folder.Path(), log);
        EXPECT_EQ(store.Of("Record_a.wav"), (Facts{{-2, 90, GuideMode::Off}}));
        EXPECT_EQ(store.Of("Record_b.wav"), (Facts{{.guide = GuideMode::Louder}}));
        // Facts has no member for the mood, so the raw text is searched; the match also depends on
        // the space written after the colon.
        EXPECT_NE(ReadText(file).find("\"mood\": \"glad\""), std::string::npos) << ReadText(file);
        EXPECT_TRUE(store.Remove("Record_a.wav"));
        // Removing a take that has no facts counts as success.
        EXPECT_TRUE(store.Remove("Record_never.wav"));
    }
    TakeFactsStore store(folder.Path(), log);
    EXPECT_EQ(store.Of("Record_a.wav"), Facts{});
    EXPECT_EQ(store.Of("Record_b.wav"), (Facts{{.guide = GuideMode::Louder}}));
    EXPECT_TRUE(log.lines.empty());
}

TEST(TakeFactsStoreTest, AScoreIsKeptWithItsLinesAndFiguresOutOfRangeAreNoScore) {
    TempFolder folder;
    platform::MemoryLog log;
    // The middle line has no score, which must stay distinct from the last line's real score of
    // 0.0.
    const Facts scored{{.key = 1}, 87.5, {100.0, std::nullopt, 0.0}};
    {
        TakeFactsStore store(folder.Path(), log);
        EXPECT_TRUE(store.Set("Record_a.wav", scored));
        EXPECT_TRUE(store.Set("Record_b.wav", scored));
        // Set replaces the facts it knows: leaving out the score here must clear the stored 87.5
        // and its lines.
        EXPECT_TRUE(store.Set("Record_b.wav", {{.key = 1}}));
    }
    TakeFactsStore store(folder.Path(), log);
    EXPECT_EQ(store.Of("Record_a.wav"), scored);
    EXPECT_EQ(store.Of("Record_b.wav"), Facts{{.key = 1}});

    const auto file = folder.Path() / TakeFactsStore::kFileName;
    // Opening the stream empties the file first, and a fresh store then reads the new text.
    std::ofstream(file) << R"({"Record_c.wav": {"score": 140, "lineScores": [-1, "x", 50]}})";
    const Facts odd = TakeFactsStore(folder.Path(), log).Of("Record_c.wav");
    EXPECT_EQ(odd.score, std::nullopt);
    // Bad entries become empty places instead of being dropped, so 50 stays with the third line.
    EXPECT_EQ(odd.lineScores,
              (std::vector<std::optional<double>>{std::nullopt, std::nullopt, 50.0}));
}

TEST(TakeFactsStoreTest, AFileThatHoldsNoObjectIsKeptAside) {
    TempFolder folder;
    const auto file = folder.Path() / TakeFactsStore::kFileName;
    // This is valid JSON, but an array has no place for facts by take name.
    std::ofstream(file) << "[1, 2]";
    platform::MemoryLog log;
    TakeFactsStore store(folder.Path(), log);
    EXPECT_EQ(store.Of("Record_a.wav"), Facts{});
    EXPECT_TRUE(store.Set("Record_a.wav", {{.key = 3}}));
    // By now Set has succeeded, and the old content survives unchanged under the longer name.
    EXPECT_EQ(ReadText(file.string() + ".unreadable"), "[1, 2]");
    EXPECT_EQ(TakeFactsStore(folder.Path(), log).Of("Record_a.wav"), Facts{{.key = 3}});
}

}  // namespace
}  // namespace recording
