/*
 * Checks the theme model together with its storage: which theme is active, which are unlocked, who
 * hears of a change, and what survives in the save file. Most tests treat a Run as one launch of
 * the app, so building a second Run over the same folder plays a restart. State reaches the disk
 * through an explicit Save, and a new model reads it back when it is built. Unusable content must
 * fall back to defaults without taking the usable parts with it.
 */
#include "themes/ThemeManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/MemoryLog.h"
#include "tests/themes/SaveFolder.h"

namespace {
using themes::IThemeBehaviour;
using themes::SaveManager;
using themes::ThemeManager;

using nlohmann::ordered_json;

// Writes its name into a list shared with other recorders, so one list shows both who was notified
// and in which order. The list is held by reference and must outlive the recorder.
class Recorder : public IThemeBehaviour {
public:
    Recorder(std::vector<std::string>& heard, std::string name) : heard_(heard), name_(name) {}
    void NotifyThemeChanged() override { heard_.push_back(name_); }

private:
    std::vector<std::string>& heard_;
    std::string name_;
};

class ThemeManagerTest : public ::testing::Test {
protected:
    // A run of the app: a save manager and a theme model over the same folder.
    struct Run {
        Run(const SaveFolder& folder, platform::MemoryLog& log) : saves(folder.Path(), log) {}
        // Declared before the model, because the model's initialiser uses it. The model is also
        // destroyed first.
        SaveManager saves;
        ThemeManager themes{saves};
    };

    // Whatever the folder holds at this moment is what the new run loads, so a save file has to be
    // written before the call.
    std::unique_ptr<Run> Start() { return std::make_unique<Run>(folder, log); }

    SaveFolder folder;
    platform::MemoryLog log;
};

TEST_F(ThemeManagerTest, FreshInstallStartsOnEighthTheme) {
    const auto run = Start();

    // Indices count from zero, so 7 is the eighth theme.
    EXPECT_EQ(run->themes.ActiveThemeIndex(), 7);
    EXPECT_EQ(run->themes.ActiveTheme().name, "Connections");
    EXPECT_TRUE(run->themes.UnlockedThemes().empty());
}

TEST_F(ThemeManagerTest, StoredDocumentAfterChoosingFourthTheme) {
    const auto run = Start();
    run->themes.SetActiveTheme(3);

    ASSERT_TRUE(run->saves.Save());

    // The file is compared as text, so the key order and the two-space indent are part of the
    // expectation. ordered_json keeps the keys as written here, where the plain json type would
    // sort them.
    EXPECT_EQ(
        folder.Read("saveEX.json"),
        ordered_json::parse(R"({"theme_manager":{"active_theme_index":3,"unlocked_themes":[]}})")
            .dump(2));
}

// The inner scope ends the first run before the next one starts, so the values can only come from
// the file. Unlocks are stored by name: the theme at index 4 comes back as "Night Time".
TEST_F(ThemeManagerTest, ThemeAndUnlocksSurviveARestart) {
    {
        const auto run = Start();
        run->themes.SetActiveTheme(run->themes.Themes()[1]);
        run->themes.UnlockTheme(run->themes.Themes()[4]);
        ASSERT_TRUE(run->saves.Save());
    }

    const auto next = Start();

    EXPECT_EQ(next->themes.ActiveThemeIndex(), 1);
    EXPECT_EQ(next->themes.UnlockedThemes(), std::set<std::string>{"Night Time"});
}

TEST_F(ThemeManagerTest, UnusableStoredValuesFallBackPerField) {
    // Each field is judged alone. An index of 42, -1 or the string "2" falls back to 7 while
    // "Winter" stays unlocked, and the number 5 is dropped from the list without losing its
    // neighbour. Index 8 is the last valid one and is kept.
    const std::vector<std::pair<std::string, int>> cases = {
        {R"({"theme_manager":{"active_theme_index":42,"unlocked_themes":["Winter",5]}})", 7},
        {R"({"theme_manager":{"active_theme_index":-1,"unlocked_themes":["Winter"]}})", 7},
        {R"({"theme_manager":{"active_theme_index":"2","unlocked_themes":["Winter"]}})", 7},
        {R"({"theme_manager":{"active_theme_index":8,"unlocked_themes":["Winter"]}})", 8},
    };
    for (const auto& [content, index] : cases) {
        folder.Write("saveEX.json", content);

        const auto run = Start();

        EXPECT_EQ(run->themes.ActiveThemeIndex(), index) << content;
        EXPECT_EQ(run->themes.UnlockedThemes(), std::set<std::string>{"Winter"}) << content;
    }
}

TEST_F(ThemeManagerTest, OtherSaveablesOnlyMeansDefaultTheme) {
    // The file is valid JSON but has no theme section, so LoadSave reports false and the default
    // index stays.
    folder.Write("saveEX.json", R"({"settings":{"volume":3}})");

    const auto run = Start();

    EXPECT_EQ(run->themes.ActiveThemeIndex(), 7);
    EXPECT_FALSE(run->themes.LoadSave());
}

TEST_F(ThemeManagerTest, CorruptSaveFileStartsOnDefaultAndIsKept) {
    // The text breaks off inside a key and cannot be parsed. The run must still start and save,
    // and the broken content must remain under another name and not be overwritten by the new
    // file.
    folder.Write("saveEX.json", R"({"theme_manager":{"active_theme_ind)");

    const auto run = Start();
    ASSERT_TRUE(run->saves.Save());

    EXPECT_EQ(run->themes.ActiveThemeIndex(), 7);
    EXPECT_EQ(folder.Read("saveEX.json.unreadable"), R"({"theme_manager":{"active_theme_ind)");
    EXPECT_EQ(
        ordered_json::parse(folder.Read("saveEX.json"))["theme_manager"]["active_theme_index"], 7);
}

// An unlock by name opens a locked theme. The debug switch does so too, but only in a development
// build: the last case sets the switch without the build flag, and the theme stays locked.
TEST_F(ThemeManagerTest, LockedUnlessUnlockedOrAllUnlockedInDevelopment) {
    struct Case {
        bool isLocked;
        bool unlocked;
        bool developmentBuild;
        bool debugUnlockAll;
        bool expectLocked;
    };
    const std::vector<Case> cases = {
        {false, false, false, false, false}, {true, false, false, false, true},
        {true, true, false, false, false},   {true, false, true, true, false},
        {true, false, false, true, true},
    };
    for (const auto& c : cases) {
        // A new folder for each case keeps stored unlocks from leaking into the next one.
        SaveFolder fresh;
        SaveManager saves(fresh.Path(), log);
        auto list = ThemeManager::NamedThemes();
        list[2].isLocked = c.isLocked;
        ThemeManager themes(saves, list);
        themes.developmentBuild = c.developmentBuild;
        themes.debugUnlockAllThemes = c.debugUnlockAll;
        if (c.unlocked)
            themes.UnlockTheme(list[2]);

        EXPECT_EQ(themes.IsThemeLocked(2), c.expectLocked)
            << c.isLocked << c.unlocked << c.developmentBuild << c.debugUnlockAll;
    }
}

TEST_F(ThemeManagerTest, ChangeNotifiesElementsInRegistrationOrder) {
    const auto run = Start();
    std::vector<std::string> heard;
    Recorder first(heard, "first");
    Recorder second(heard, "second");
    run->themes.Register(first);
    run->themes.Register(second);

    run->themes.SetActiveTheme(2);
    // An index outside the list is ignored: the recorders are not notified again, and the active
    // index stays at 2.
    run->themes.SetActiveTheme(9);  // not in the list

    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(run->themes.ActiveThemeIndex(), 2);
}

TEST_F(ThemeManagerTest, ThemeItemBySlotOfActiveTheme) {
    auto list = ThemeManager::NamedThemes();
    for (auto& theme : list) {
        // Items are listed in the order of the slots passed to the model below, colour first and
        // picture second. The picture is named after its theme, so the result shows which theme it
        // came from.
        theme.themeItems = {{.color = {0.5f, 0.5f, 0.5f, 1.0f}, .image = "", .prefab = ""},
                            {.color = {}, .image = theme.name + ".png", .prefab = ""}};
    }
    SaveManager saves(folder.Path(), log);
    ThemeManager themes(
        saves, list, {{"panel", ThemeManager::Type::Color}, {"banner", ThemeManager::Type::Image}});
    themes.SetActiveTheme(0);

    ThemeManager::ThemeItem item;
    ThemeManager::ItemId slot;
    ASSERT_TRUE(themes.GetThemeItem("banner", item, slot));
    EXPECT_EQ(item.image, "Autumn.png");
    EXPECT_EQ(slot.type, ThemeManager::Type::Image);

    // Slot ids are case-sensitive. A failed lookup also clears both outputs, which still held
    // "Autumn.png" and the banner slot from the call before, so a caller never sees stale values.
    EXPECT_FALSE(themes.GetThemeItem("Banner", item, slot));
    EXPECT_EQ(item.image, "");
    EXPECT_EQ(slot.id, "");
}

}  // namespace
