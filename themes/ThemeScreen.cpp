/*
 * Runs the theme chooser: it fills pooled rows from the theme model and turns clicks into theme
 * changes. While free changes remain, a click on an unlocked theme spends one, applies the theme,
 * redraws and saves. After that a click only remembers its index and opens the video panel;
 * ShowVideoToChange starts the video, and OnRewardClosed applies the remembered theme if the
 * reward was earned.
 */
#include "themes/ThemeScreen.h"

#include <algorithm>

#include "platform/Counting.h"

using shell::AppHost;
using shell::JavaReceiverAds;

namespace themes {

ThemeScreen::ThemeScreen(ThemeManager& themes, SaveManager& saves,
                         platform::KeyValueStore& preferences, AppHost& host,
                         JavaReceiverAds& receiver)
    : themes_(themes), saves_(saves), preferences_(preferences), host_(host), receiver_(receiver) {}

ThemeScreen::~ThemeScreen() {
    // A video still playing must not report to a chooser that is gone.
    if (awaitingReward_)
        receiver_.OnRewardClosed = nullptr;
}

void ThemeScreen::Initialize() {
    ReturnRowsToPool();
}

// The panel's fades are the design's own and short, so a move without animation fades too.
void ThemeScreen::Show(bool back, bool /*immediate*/) {
    panel->SetTrigger("FadeIn");
    // Coming back keeps the list where it was; only a fresh opening resets it.
    if (!back)
        themeListContainer->SetValue(0.0f);
    UpdateUI();
}

void ThemeScreen::Hide(bool /*back*/, bool /*immediate*/) {
    panel->SetTrigger("FadeOut");
}

void ThemeScreen::Show() {
    panel->SetTrigger("FadeIn");
}

void ThemeScreen::Close() {
    saves_.Save();
    panel->SetTrigger("FadeOut");
}

void ThemeScreen::UpdateUI() {
    ReturnRowsToPool();
    const auto& themes = themes_.Themes();
    // The smaller count keeps both the theme and the row lookups in range.
    const std::size_t shown = std::min(themes.size(), themeListItemPool.size());
    for (std::size_t i = 0; i < shown; ++i) {
        ThemeListItem& row = *themeListItemPool[i];
        row.SetActive(true);
        row.Setup(themes[i]);
        row.SetSelected(static_cast<std::int32_t>(i) == themes_.ActiveThemeIndex());
        // Row and theme indexes are the same, which the click handler relies on.
        row.Index = static_cast<int>(i);
        row.OnListItemClicked = [this](int index) { OnThemeListItemSelected(index); };
    }
    if (freeChangesText != nullptr)
        freeChangesText->SetText(FreeChangesText(ChangeSkinsCount()));
}

std::string ThemeScreen::FreeChangesText(int used) {
    // The clamp guards against odd stored counts: -2 reads as none used, and a count past the
    // limit as all used.
    const int left = kFreeChanges - std::clamp(used, 0, kFreeChanges);
    if (left == 0)
        return "Next change: watch a video";
    return std::to_string(left) + (left == 1 ? " free change left" : " free changes left");
}

void ThemeScreen::ReturnRowsToPool() {
    for (ThemeListItem* row : themeListItemPool)
        row->SetActive(false);
}

int ThemeScreen::ChangeSkinsCount() const {
    return preferences_.GetInt(kChangeSkinsCountKey);
}

void ThemeScreen::OnThemeListItemSelected(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= themes_.Themes().size())
        return;
    // The theme in use is already there: no free change is spent, no video asked for.
    if (index == themes_.ActiveThemeIndex())
        return;
    // Remembered before the video branch, because OnRewardClosed applies this index later.
    indexThemeSelected = index;
    if (themes_.IsThemeLocked(index))
        return;
    const int used = ChangeSkinsCount();
    if (used >= kFreeChanges) {
        canVasLock->SetTrigger("FadeIn");
        videoLockOpen_ = true;
        return;
    }
    // Counted before UpdateUI, so the text shows the new remainder.
    preferences_.SetInt(kChangeSkinsCountKey, platform::OneMore(used));
    themes_.SetActiveTheme(index);
    UpdateUI();
    saves_.Save();
}

void ThemeScreen::ShowVideoToChange() {
    receiver_.OnRewardClosed = nullptr;
    receiver_.OnRewardClosed = [this](bool isReward) { OnRewardClosed(isReward); };
    // Set before the video starts, since the closing report clears it; the destructor uses it to
    // decide whether to detach the handler.
    awaitingReward_ = true;
    host_.showRewardVideo();
}

void ThemeScreen::OnRewardClosed(bool isReward) {
    awaitingReward_ = false;
    if (!isReward) {
        host_.showToast(kVideoNotComplete);
        // The video panel stays open, so the user can try again.
        return;
    }
    // The change count is not touched here, so the next change asks for a video again.
    themes_.SetActiveTheme(indexThemeSelected);
    UpdateUI();
    saves_.Save();
    CloseVideoLock();
}

void ThemeScreen::CloseVideoLock() {
    canVasLock->SetTrigger("FadeOut");
    videoLockOpen_ = false;
}

}  // namespace themes
