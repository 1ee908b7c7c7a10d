/*
 * Declares a theme behaviour that accepts colour slots only and recolours one label.
 */
#pragma once

#include "platform/ui/Element.h"
#include "platform/ui/Label.h"
#include "themes/ThemeBehaviour.h"

namespace themes {

// Colours a text with its colour slot.
class ThemeColorText : public ThemeBehaviour {
public:
    ThemeColorText(platform::ui::Element& element, std::string elementName, std::string id,
                   platform::Log& log);

    ThemeManager::Type ItemType() const override { return ThemeManager::Type::Color; }
    void SetTheme(const ThemeManager::ThemeItem& themeItem) override;

private:
    // Null when the element is not a label; SetTheme then does nothing.
    platform::ui::Label* text_;
};

}  // namespace themes
