#pragma once

#include "platform/AppSettings.h"
#include "platform/ui/Element.h"

namespace browse {

// The two buttons of the exit confirmation popup.
class ExitGamePopUp {
public:
    ExitGamePopUp(platform::ui::Element& popup, platform::AppSettings& app)
        : popup_(popup), app_(app) {}

    void ExitGame() { app_.Quit(); }
    // Closes the popup.
    void DestroyBase() { popup_.SetActive(false); }

private:
    platform::ui::Element& popup_;
    platform::AppSettings& app_;
};

}  // namespace browse
