/*
 * Moves between screens all end in the private Show, which hides the current screen, records it on
 * the back stack for forward moves, then shows the target. Back and Home pass back = true, so the
 * screen they leave is not recorded.
 */
#include "browse/NewScreenManager.h"

#include <utility>

namespace browse {

NewScreenManager::NewScreenManager(std::vector<Screen*> screens, platform::Log& log,
                                   platform::AppSettings& app, std::string homeScreenId)
    : screens_(std::move(screens)), log_(log), app_(app), homeScreenId_(std::move(homeScreenId)) {
    for (Screen* screen : screens_) {
        screen->Initialize();
        screen->Hide(false, true);
    }
    // No screen is current yet, so nothing is pushed, and no handler can be set yet to hear of
    // this first showing.
    Show(homeScreenId_, false, true);
}

std::string NewScreenManager::CurrentScreenId() const {
    return currentScreen_ == nullptr ? std::string() : currentScreen_->Id();
}

void NewScreenManager::Show(const std::string& screenId) {
    if (screenId != CurrentScreenId())
        Show(screenId, false, false);
}

void NewScreenManager::Back() {
    if (backStack_.empty()) {
        log_.Warning("[ScreenController] There is no screen on the back stack to go back to.");
        return;
    }
    // The id is copied before the pop, which destroys the string. With main and list on the stack,
    // this shows list and leaves main.
    const std::string id = backStack_.back();
    backStack_.pop_back();
    Show(id, true, false);
}

void NewScreenManager::Home() {
    if (CurrentScreenId() == homeScreenId_)
        return;
    Show(homeScreenId_, true, false);
    ClearBackStack();
}

// Being on the home screen decides, not the stack: after forward moves main, list, main the stack
// holds two ids, yet the key quits.
void NewScreenManager::BackKeyDown() {
    if (CurrentScreenId() == homeScreenId_)
        app_.Quit();
    else
        Back();
}

void NewScreenManager::Show(const std::string& screenId, bool back, bool immediate) {
    log_.Info("[ScreenController] Showing screen " + screenId);
    Screen* screen = GetScreenById(screenId);
    // An unknown id changes nothing: the current screen stays up and the stack keeps its entries.
    if (screen == nullptr) {
        log_.Error("[ScreenController] Could not find screen with the given screenId: " + screenId);
        return;
    }
    if (currentScreen_ != nullptr) {
        currentScreen_->Hide(back, immediate);
        const std::string from = currentScreen_->Id();
        if (!back)
            backStack_.push_back(from);
        if (OnSwitchingScreens)
            OnSwitchingScreens(from, screenId);
    }
    screen->Show(back, immediate);
    // OnSwitchingScreens runs while CurrentScreenId() still gives the old screen; OnShowingScreen
    // already sees the new one.
    currentScreen_ = screen;
    if (OnShowingScreen)
        OnShowingScreen(screenId);
}

NewScreenManager::Screen* NewScreenManager::GetScreenById(const std::string& id) const {
    for (Screen* screen : screens_) {
        if (screen->Id() == id)
            return screen;
    }
    log_.Error("[ScreenTransitionController] No Screen exists with the id " + id);
    return nullptr;
}

}  // namespace browse
