/*
 * Drives the theme chooser as a user would, with headless elements in place of the real panel and
 * rows. A tap goes through a row to the chooser, which spends a free change, or opens the lock
 * panel once three are used up. From there a reward video can be requested, and the host's answer,
 * delivered on a later frame, decides whether the theme changes. The tests read the outcome from
 * the row borders, the panel triggers, the save file and the recorded host calls.
 */
#include "themes/ThemeScreen.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/ui/HeadlessElement.h"
#include "platform/storage/FileKeyValueStore.h"
#include "tests/shell/HostFixture.h"
#include "tests/themes/SaveFolder.h"

namespace {
using shell::JavaReceiverAds;
using themes::SaveManager;
using themes::ThemeListItem;
using themes::ThemeManager;
using themes::ThemeScreen;

using platform::ui::Color;
using platform::ui::HeadlessElement;

const Color kNormal{1, 1, 1, 0.2f};
const Color kSelected{1, 0.8f, 0, 1};

// The elements of one chooser row.
struct RowElements {
    HeadlessElement button, picture, name, border, lock, coins;
};

class ThemeScreenTest : public HostFixture {
protected:
    // The host grants the reward unless a test sets another answer.
    ThemeScreenTest() { host.AnswerRewardVideosWith("sukses"); }

    // Opens the chooser over the themes, with a save file written before the start.
    void Open(std::vector<ThemeManager::Theme> list = ThemeManager::NamedThemes(),
              const std::string& saved = "") {
        if (!saved.empty())
            folder.Write("saveEX.json", saved);
        saves = std::make_unique<SaveManager>(folder.Path(), log);
        themes = std::make_unique<ThemeManager>(*saves, std::move(list));
        chooser = std::make_unique<ThemeScreen>(*themes, *saves, preferences, ads, receiver);
        // The elements and the row pool must be in place before Initialize and Show, which put
        // them to use.
        chooser->panel = &panel;
        chooser->canVasLock = &lockPanel;
        chooser->themeListContainer = &scroll;
        chooser->freeChangesText = &freeChanges;
        for (RowElements& row : rows) {
            items.push_back(std::make_unique<ThemeListItem>(
                ThemeListItem::Elements{row.button, row.picture, row.name, row.border, row.lock,
                                        row.coins},
                *themes));
            items.back()->borderNormalColor = kNormal;
            items.back()->borderSelectedColor = kSelected;
            chooser->themeListItemPool.push_back(items.back().get());
        }
        chooser->Initialize();
        // The first argument tells a return to the screen from a forward visit: with true the list
        // keeps its scroll position, with false it goes back to the top.
        chooser->Show(true, false);
    }

    // Selection is read from the border colour. Returning a list, not one index, makes a row that
    // wrongly stays marked visible, as well as no marked row at all.
    std::vector<int> SelectedRows() const {
        std::vector<int> selected;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].border.GetColor() == kSelected)
                selected.push_back(static_cast<int>(i));
        }
        return selected;
    }

    // Reads the file on disk and not the model, so it proves that a choice was really saved. A
    // save must have happened before.
    int StoredIndex() const {
        return nlohmann::json::parse(
            folder.Read("saveEX.json"))["theme_manager"]["active_theme_index"];
    }

    std::vector<std::string> Toasts() const {
        std::vector<std::string> toasts;
        for (const auto& call : host.CallsOf("showToast"))
            toasts.push_back(call.args.at(0));
        return toasts;
    }

    // Taps the row, then lets a host answer arrive.
    void Tap(int row) {
        rows[row].button.Click();
        loop.Tick(kFrame);
    }

    void Watch() {
        // The request alone changes nothing yet. The host's answer comes with the next tick.
        chooser->ShowVideoToChange();
        loop.Tick(kFrame);
    }

    SaveFolder folder;
    platform::FileKeyValueStore preferences{folder.Path() / "preferences.json", log};
    JavaReceiverAds receiver{messages, ads, "Receiver"};
    HeadlessElement panel, lockPanel, scroll, freeChanges;
    // One row more than there are named themes, so that hiding a spare row can be checked.
    std::array<RowElements, 10> rows;
    std::unique_ptr<SaveManager> saves;
    std::unique_ptr<ThemeManager> themes;
    std::unique_ptr<ThemeScreen> chooser;
    std::vector<std::unique_ptr<ThemeListItem>> items;
};

TEST_F(ThemeScreenTest, FreshInstallMarksTheEighthRowAndHidesSpareRows) {
    Open();

    EXPECT_EQ(SelectedRows(), std::vector<int>{7});
    EXPECT_EQ(rows[0].name.Text(), "Autumn");
    EXPECT_EQ(rows[8].name.Text(), "Rainy Day");
    EXPECT_TRUE(rows[8].button.IsActive());
    EXPECT_FALSE(rows[9].button.IsActive());
    EXPECT_FALSE(rows[3].lock.IsActive());
}

// Three taps on other themes use up the free changes, and each one is saved at once. The fourth
// tap opens the lock panel instead: theme 5 stays active, the count stays at 3, and no video
// starts until the user asks for one.
TEST_F(ThemeScreenTest, ThreeFreeChangesCountedDownThenTheLockPanel) {
    Open();
    EXPECT_EQ(freeChanges.Text(), "3 free changes left");

    const std::vector<std::string> left = {"2 free changes left", "1 free change left",
                                           "Next change: watch a video"};
    const std::vector<int> tapped = {2, 0, 5};
    for (std::size_t i = 0; i < tapped.size(); ++i) {
        Tap(tapped[i]);
        EXPECT_EQ(SelectedRows(), std::vector<int>{tapped[i]});
        EXPECT_EQ(StoredIndex(), tapped[i]);
        EXPECT_EQ(freeChanges.Text(), left[i]);
    }
    EXPECT_EQ(chooser->ChangeSkinsCount(), 3);
    EXPECT_EQ(lockPanel.LastTrigger(), "");

    Tap(0);

    EXPECT_EQ(lockPanel.LastTrigger(), "FadeIn");
    EXPECT_EQ(themes->ActiveThemeIndex(), 5);
    EXPECT_EQ(SelectedRows(), std::vector<int>{5});
    EXPECT_EQ(chooser->ChangeSkinsCount(), 3);
    EXPECT_TRUE(host.CallsOf("showRewardVideo").empty());
}

// The theme in use, tapped with free changes left and after them, neither spends a change
// nor offers a video, and the chooser stays as it was.
TEST_F(ThemeScreenTest, TappingTheThemeInUseChangesNothing) {
    Open();
    for (int used : {0, 3}) {
        SCOPED_TRACE(used);
        // Written straight to the preferences, which the chooser reads again, so the same screen
        // can be tested with free changes left and with none.
        preferences.SetInt(ThemeScreen::kChangeSkinsCountKey, used);
        Tap(7);
        EXPECT_EQ(chooser->ChangeSkinsCount(), used);
        EXPECT_EQ(lockPanel.LastTrigger(), "");
        EXPECT_FALSE(chooser->IsVideoLockOpen());
        EXPECT_EQ(SelectedRows(), std::vector<int>{7});
        // A tap that changes nothing must not write a save file either.
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "saveEX.json"));
    }
}

// One answer from the host and what must follow: the active theme, the last trigger on the lock
// panel, and the messages shown to the user.
struct VideoCase {
    std::string answer;
    int active;
    std::string lockTrigger;
    std::vector<std::string> toasts;
};

class ThemeScreenVideoTest : public ThemeScreenTest,
                             public ::testing::WithParamInterface<VideoCase> {};

TEST_P(ThemeScreenVideoTest, TheHostsAnswerDecidesTheChange) {
    const VideoCase& c = GetParam();
    // With all free changes spent, the tap on row 1 opens the lock panel and does not change the
    // theme.
    preferences.SetInt(ThemeScreen::kChangeSkinsCountKey, 3);
    host.AnswerRewardVideosWith(c.answer);
    Open();

    Tap(1);
    Watch();

    EXPECT_EQ(host.CallsOf("showRewardVideo").size(), 1u);
    EXPECT_EQ(themes->ActiveThemeIndex(), c.active);
    EXPECT_EQ(SelectedRows(), std::vector<int>{c.active});
    EXPECT_EQ(lockPanel.LastTrigger(), c.lockTrigger);
    EXPECT_EQ(Toasts(), c.toasts);
    // A change earned by a video is not added to the count.
    EXPECT_EQ(chooser->ChangeSkinsCount(), 3);
    // Theme 7 is the default, so a save file may exist only when the video brought a change. The
    // stored index is read only in that case, since there is no file to parse otherwise.
    EXPECT_EQ(std::filesystem::exists(folder.SaveFile()), c.active != 7);
    if (c.active != 7) {
        EXPECT_EQ(StoredIndex(), c.active);
    }
}

// With "sukses" theme 1 becomes active and the panel fades out. With "closed" theme 7 stays, a
// message appears, and "FadeIn" as the last trigger means that the panel is still open.
INSTANTIATE_TEST_SUITE_P(
    Answers, ThemeScreenVideoTest,
    ::testing::Values(VideoCase{"sukses", 1, "FadeOut", {}},
                      VideoCase{"closed", 7, "FadeIn", {"Video ads not complete!"}}));

TEST_F(ThemeScreenTest, ThemeUnlockedByNameShowsNoLockAndCanBeChosen) {
    std::vector<ThemeManager::Theme> list = ThemeManager::NamedThemes();
    for (int i : {2, 4}) {
        list[i].isLocked = true;
        // The price follows from the index, so row 2 shows 250 * 2 = 500.
        list[i].coinsToUnlock = 250 * i;
    }
    Open(list, R"({"theme_manager":{"active_theme_index":0,"unlocked_themes":["Night Time"]}})");

    EXPECT_TRUE(rows[2].lock.IsActive());
    EXPECT_EQ(rows[2].coins.Text(), "500");
    EXPECT_FALSE(rows[4].lock.IsActive());

    // Tapping a locked row neither changes the theme nor spends a free change, while row 4,
    // unlocked by name in the save file, can be chosen although its theme is marked as locked.
    Tap(2);
    EXPECT_EQ(themes->ActiveThemeIndex(), 0);
    EXPECT_EQ(chooser->ChangeSkinsCount(), 0);
    Tap(4);
    EXPECT_EQ(themes->ActiveThemeIndex(), 4);
}

TEST_F(ThemeScreenTest, ForwardShowScrollsToTopBackKeepsThePlace) {
    Open();
    scroll.SetValue(0.6f);
    chooser->Show(true, false);
    EXPECT_FLOAT_EQ(scroll.Value(), 0.6f);

    chooser->Show(false, false);

    EXPECT_FLOAT_EQ(scroll.Value(), 0.0f);
}

TEST_F(ThemeScreenTest, AVideoEndingAfterTheChooserWentReportsToNoOne) {
    preferences.SetInt(ThemeScreen::kChangeSkinsCountKey, 3);
    Open();
    Tap(1);
    // Called without a tick, unlike Watch(), so the answer is still on its way when the chooser is
    // destroyed.
    chooser->ShowVideoToChange();

    chooser.reset();

    // The chooser has to remove its handler from the receiver when it goes. Otherwise the answer
    // on the next tick, which would grant the reward, would call into a destroyed object.
    EXPECT_FALSE(receiver.OnRewardClosed);
    loop.Tick(kFrame);
    EXPECT_EQ(themes->ActiveThemeIndex(), 7);
}

TEST_F(ThemeScreenTest, CloseSavesAndFadesOut) {
    Open();

    // Closing saves even when nothing was chosen, so the default index 7 is on disk afterwards.
    chooser->Close();

    EXPECT_EQ(StoredIndex(), 7);
    EXPECT_EQ(panel.LastTrigger(), "FadeOut");
}

}  // namespace
