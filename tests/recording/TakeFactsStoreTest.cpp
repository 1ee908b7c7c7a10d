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

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A fact of another version (a score) stays with its take when this one changes the tuning.
TEST(TakeFactsStoreTest, FactsHoldAcrossRunsKeepWhatThisVersionDoesNotKnowAndGoWithTheirTake) {
    TempFolder folder;
    const auto file = folder.Path() / TakeFactsStore::kFileName;
    std::ofstream(file) << R"({"Record_a.wav": {"score": 87, "tuning": {"key": 1}}})";
    platform::MemoryLog log;
    {
        TakeFactsStore store(folder.Path(), log);
        EXPECT_EQ(store.Of("Record_a.wav"), Facts{{.key = 1}});
        EXPECT_EQ(store.Of("Record_none.wav"), Facts{});
        EXPECT_TRUE(store.Set("Record_a.wav", {{-2, 90, GuideMode::Off}}));
        EXPECT_TRUE(store.Set("Record_b.wav", {{.guide = GuideMode::Louder}}));
    }
    {
        TakeFactsStore store(folder.Path(), log);
        EXPECT_EQ(store.Of("Record_a.wav"), (Facts{{-2, 90, GuideMode::Off}}));
        EXPECT_EQ(store.Of("Record_b.wav"), (Facts{{.guide = GuideMode::Louder}}));
        EXPECT_NE(ReadText(file).find("\"score\": 87"), std::string::npos) << ReadText(file);
        EXPECT_TRUE(store.Remove("Record_a.wav"));
        EXPECT_TRUE(store.Remove("Record_never.wav"));
    }
    TakeFactsStore store(folder.Path(), log);
    EXPECT_EQ(store.Of("Record_a.wav"), Facts{});
    EXPECT_EQ(store.Of("Record_b.wav"), (Facts{{.guide = GuideMode::Louder}}));
    EXPECT_TRUE(log.lines.empty());
}

TEST(TakeFactsStoreTest, AFileThatHoldsNoObjectIsKeptAside) {
    TempFolder folder;
    const auto file = folder.Path() / TakeFactsStore::kFileName;
    std::ofstream(file) << "[1, 2]";
    platform::MemoryLog log;
    TakeFactsStore store(folder.Path(), log);
    EXPECT_EQ(store.Of("Record_a.wav"), Facts{});
    EXPECT_TRUE(store.Set("Record_a.wav", {{.key = 3}}));
    EXPECT_EQ(ReadText(file.string() + ".unreadable"), "[1, 2]");
    EXPECT_EQ(TakeFactsStore(folder.Path(), log).Of("Record_a.wav"), Facts{{.key = 3}});
}

}  // namespace
}  // namespace recording
