#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/AppSettings.h"
#include "platform/Log.h"
#include "platform/ui/Screen.h"

namespace browse {

// The screen controller: shows one of its screens at a time, keeps the ids of the screens left
// behind on a back stack, and maps the back key to going back one screen or, on the home
// screen, to quitting the app. Main thread only.
class NewScreenManager {
public:
    using Screen = platform::ui::Screen;

    static constexpr const char* kDefaultHomeScreenId = "main";

    // Initialises every screen and hides it at once, then shows the home screen at once.
    NewScreenManager(std::vector<Screen*> screens, platform::Log& log, platform::AppSettings& app,
                     std::string homeScreenId = kDefaultHomeScreenId);
    NewScreenManager(const NewScreenManager&) = delete;
    NewScreenManager& operator=(const NewScreenManager&) = delete;

    const std::string& HomeScreenId() const { return homeScreenId_; }
    // Empty while no screen is shown.
    std::string CurrentScreenId() const;
    const std::vector<std::string>& BackStack() const { return backStack_; }

    // A forward move to the screen, unless it is the current one.
    void Show(const std::string& screenId);
    // Back to the most recent screen on the back stack.
    void Back();
    // A backward move to the home screen that empties the back stack.
    void Home();
    // The back key went down: back one screen, or quit on the home screen.
    void BackKeyDown();

    // Raised when the controller switches away from a current screen: (from id, to id).
    std::function<void(const std::string& from, const std::string& to)> OnSwitchingScreens;
    // Raised after a screen has been shown.
    std::function<void(const std::string& id)> OnShowingScreen;

private:
    void Show(const std::string& screenId, bool back, bool immediate);
    void ClearBackStack() { backStack_.clear(); }
    Screen* GetScreenById(const std::string& id) const;

    std::vector<Screen*> screens_;
    platform::Log& log_;
    platform::AppSettings& app_;
    std::string homeScreenId_;
    std::vector<std::string> backStack_;
    Screen* currentScreen_ = nullptr;
};

}  // namespace browse
