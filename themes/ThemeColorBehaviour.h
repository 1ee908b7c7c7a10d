#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "themes/ThemeBehaviour.h"

namespace themes {

// Colours a graphic (an image element) with its colour slot, and keeps the colour.
class ThemeColorBehaviour : public ThemeBehaviour {
public:
    ThemeColorBehaviour(platform::ui::Element& element, std::string elementName, std::string id,
                        platform::Log& log);

    ThemeManager::Type ItemType() const override { return ThemeManager::Type::Color; }
    void SetTheme(const ThemeManager::ThemeItem& themeItem) override;
    platform::ui::Color getColor() const { return color; }

    // The colour last applied.
    platform::ui::Color color;

private:
    platform::ui::Image* graphic_;
};

}  // namespace themes
