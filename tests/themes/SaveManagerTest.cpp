/*
 * Checks how SaveManager keeps objects in saveEX.json: what it loads, what a save leaves in place,
 * and what becomes of a file it can't use. Most tests write the file straight into a temporary
 * folder, then build a SaveManager over it, register the counter and call LoadSave or Save. The
 * outcome is read back from the folder and from the messages in a MemoryLog.
 */
#include "themes/SaveManager.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/MemoryLog.h"
#include "platform/storage/JsonObjectFile.h"
#include "tests/themes/SaveFolder.h"

namespace {
using themes::Saveable;
using themes::SaveManager;

using nlohmann::ordered_json;

// The smallest object to save; its id is the key its state has in the document.
class Counter : public Saveable {
public:
    std::string SaveId() const override { return "counter"; }
    ordered_json Save() const override { return {{"count", count}}; }
    int count = 0;
};

// An object of another id nested `depth` levels deep, beside the counter's.
std::string NestedDocument(int depth) {
    // Depth 2 gives {"other":[[]],"counter":{"count":1}}: the depth counts the arrays, not the
    // object around them.
    return R"({"other":)" + std::string(depth, '[') + std::string(depth, ']') +
           R"(,"counter":{"count":1}})";
}

class SaveManagerTest : public ::testing::Test {
protected:
    ordered_json StoredDocument() const { return ordered_json::parse(folder.Read("saveEX.json")); }

    SaveFolder folder;
    platform::MemoryLog log;
    Counter counter;
};

TEST_F(SaveManagerTest, NoFileMeansNothingStored) {
    SaveManager saves(folder.Path(), log);
    saves.Register(counter);

    EXPECT_FALSE(saves.LoadSave(counter).has_value());
    EXPECT_FALSE(std::filesystem::exists(folder.SaveFile()));
}

TEST_F(SaveManagerTest, StoredObjectsOfOtherIdsSurviveASave) {
    folder.Write("saveEX.json", R"({"tutorial":{"seen":true},"counter":{"count":1}})");
    SaveManager saves(folder.Path(), log);
    saves.Register(counter);
    counter.count = 2;

    // Nothing was loaded first, yet `tutorial` must survive. Comparing ordered_json also compares
    // key order, so it has to stay ahead of `counter`.
    ASSERT_TRUE(saves.Save());

    EXPECT_EQ(StoredDocument(),
              ordered_json::parse(R"({"tutorial":{"seen":true},"counter":{"count":2}})"));
}

TEST_F(SaveManagerTest, UnreadableFileIsKeptAsideAndDefaultsUsed) {
    // Broken JSON is not the only unreadable kind: an array or a string parses, but is no object
    // with ids as keys.
    for (const std::string content : {"{\"counter\": {\"count\"", "[1, 2]", "", "\"text\""}) {
        SaveFolder fresh;
        fresh.Write("saveEX.json", content);
        SaveManager saves(fresh.Path(), log);
        saves.Register(counter);

        EXPECT_FALSE(saves.LoadSave(counter).has_value()) << content;
        // The original bytes are set aside by the time LoadSave() returns, before a save replaces
        // the file.
        EXPECT_EQ(fresh.Read("saveEX.json.unreadable"), content);
        EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "unreadable")) << content;

        counter.count = 5;
        ASSERT_TRUE(saves.Save());
        EXPECT_EQ(ordered_json::parse(fresh.Read("saveEX.json")),
                  ordered_json::parse(R"({"counter":{"count":5}})"));
    }
}

// Copying and indenting a deeper document would overflow the stack or write gigabytes.
TEST_F(SaveManagerTest, DocumentNestedBeyondTheBoundIsUnreadable) {
    constexpr int kBound = platform::JsonObjectFile::kMaxDepth;
    for (const int depth : {kBound + 1, 20000}) {
        SaveFolder fresh;
        fresh.Write("saveEX.json", NestedDocument(depth));
        SaveManager saves(fresh.Path(), log);
        saves.Register(counter);

        EXPECT_FALSE(saves.LoadSave(counter).has_value()) << depth;
        EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "nests deeper")) << depth;
        ASSERT_TRUE(saves.Save());
        EXPECT_EQ(fresh.Read("saveEX.json.unreadable"), NestedDocument(depth));
        // The 0 is the counter's own value, not the 1 from the rejected document.
        EXPECT_EQ(ordered_json::parse(fresh.Read("saveEX.json")),
                  ordered_json::parse(R"({"counter":{"count":0}})"));
    }
}

TEST_F(SaveManagerTest, DocumentNestedUpToTheBoundIsKept) {
    // One level less than the smallest depth rejected above, so the two tests pin the bound from
    // both sides.
    folder.Write("saveEX.json", NestedDocument(platform::JsonObjectFile::kMaxDepth));
    SaveManager saves(folder.Path(), log);
    saves.Register(counter);

    ASSERT_TRUE(saves.LoadSave(counter).has_value());
    ASSERT_TRUE(saves.Save());
    const auto read = ordered_json::parse(NestedDocument(platform::JsonObjectFile::kMaxDepth));
    EXPECT_EQ(StoredDocument()["other"], read["other"]);
}

TEST_F(SaveManagerTest, SecondUnreadableFileIsKeptBesideTheFirst) {
    for (const std::string content : {"first {", "second {"}) {
        // The second pass overwrites the good file saved by the first, in the same folder, so the
        // copy it sets aside needs another name.
        folder.Write("saveEX.json", content);
        SaveManager saves(folder.Path(), log);
        saves.Register(counter);
        EXPECT_FALSE(saves.LoadSave(counter).has_value());
        ASSERT_TRUE(saves.Save());
    }
    EXPECT_EQ(folder.Read("saveEX.json.unreadable"), "first {");
    EXPECT_EQ(folder.Read("saveEX.json.unreadable.2"), "second {");
}

TEST_F(SaveManagerTest, WriteFailureIsReportedAndLogged) {
    // A plain file stands where the data folder should be, so writing below it fails whatever the
    // user's permissions.
    folder.Write("not-a-folder", "");
    SaveManager saves(folder.Path() / "not-a-folder", log);
    saves.Register(counter);

    EXPECT_FALSE(saves.Save());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "saveEX.json"));
}

}  // namespace
