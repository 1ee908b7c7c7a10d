/*
 * Passes the slot's colour on to an option button at a theme change; a null button is logged at
 * construction and turns later changes into no-ops.
 */
#include "themes/ThemeColorButton.h"

#include <utility>

namespace themes {

ThemeColorButton::ThemeColorButton(OptionButton* button, std::string elementName, std::string id,
                                   platform::Log& log)
    : ThemeBehaviour(std::move(id), std::move(elementName), log), button_(button) {
    if (button_ == nullptr)
        ReportMissing("ThemeColorButton", "Graphic");
}

void ThemeColorButton::SetTheme(const ThemeManager::ThemeItem& themeItem) {
    if (button_ != nullptr)
        button_->setTheme(themeItem.color);
}

}  // namespace themes
