#pragma once

#include "themes/OptionButton.h"
#include "themes/ThemeBehaviour.h"

namespace themes {

// Gives an option button its colour slot as its selected and highlighted colour.
class ThemeColorButton : public ThemeBehaviour {
public:
    // `button` is the element's option button, or null when it has none.
    ThemeColorButton(OptionButton* button, std::string elementName, std::string id,
                     platform::Log& log);

    ThemeManager::Type ItemType() const override { return ThemeManager::Type::Color; }
    void SetTheme(const ThemeManager::ThemeItem& themeItem) override;

private:
    OptionButton* button_;
};

}  // namespace themes
