#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/KeyValueStore.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "shell/AppHost.h"
#include "shell/JavaReceiverAds.h"
#include "themes/SaveManager.h"
#include "themes/ThemeListItem.h"
#include "themes/ThemeManager.h"

namespace themes {

// The theme chooser: one row per theme, the active one marked. The first kFreeChanges changes
// are free, and the chooser says how many are left; after them every change waits for a
// rewarded video from the host, offered on the lock panel, and is made only when the video was
// watched to the end. Tapping the theme in use changes nothing; locked themes cannot be
// chosen. The active theme is saved on every change and when the chooser closes.
class ThemeScreen : public platform::ui::Screen {
public:
    static constexpr const char* kId = "theme";
    // The number of free changes used, in the preferences.
    static constexpr const char* kChangeSkinsCountKey = "ChangeSkinsCount";
    static constexpr int kFreeChanges = 3;
    static constexpr const char* kVideoNotComplete = "Video ads not complete!";

    // The videos are asked of `host`, whose answers arrive at `receiver`.
    ThemeScreen(ThemeManager& themes, SaveManager& saves, platform::KeyValueStore& preferences,
                shell::AppHost& host, shell::JavaReceiverAds& receiver);
    ThemeScreen(const ThemeScreen&) = delete;
    ThemeScreen& operator=(const ThemeScreen&) = delete;
    ~ThemeScreen() override;

    // Set by the screen design: the chooser's own animation controller, the lock panel's, the
    // list's scroll position (0 at the top) and the rows to lay the themes out on.
    platform::ui::Animator* panel = nullptr;
    platform::ui::Animator* canVasLock = nullptr;
    platform::ui::Slider* themeListContainer = nullptr;
    std::vector<ThemeListItem*> themeListItemPool;
    // Says how many free changes are left.
    platform::ui::Label* freeChangesText = nullptr;

    // "2 free changes left", "1 free change left", then "Next change: watch a video".
    static std::string FreeChangesText(int used);

    std::string Id() const override { return kId; }
    void Initialize() override;
    // A forward move starts at the top of the list; a move back keeps the scroll position.
    void Show(bool back, bool immediate) override;
    void Hide(bool back, bool immediate) override;
    void Show();
    // Saves, then fades the chooser out.
    void Close();
    // The lock panel's watch button: asks the host for a rewarded video.
    void ShowVideoToChange();
    void CloseVideoLock();

    // Lays out one row per theme, the active one selected.
    void UpdateUI();
    void OnThemeListItemSelected(int index);
    int ChangeSkinsCount() const;
    bool IsVideoLockOpen() const { return videoLockOpen_; }

    std::int32_t indexThemeSelected = -1;

private:
    void ReturnRowsToPool();
    void OnRewardClosed(bool isReward);

    ThemeManager& themes_;
    SaveManager& saves_;
    platform::KeyValueStore& preferences_;
    shell::AppHost& host_;
    shell::JavaReceiverAds& receiver_;
    bool awaitingReward_ = false;
    bool videoLockOpen_ = false;
};

}  // namespace themes
