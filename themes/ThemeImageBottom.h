#pragma once

#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "themes/ThemeBehaviour.h"

// Tints an image with its colour slot, keeping the image's picture.
class ThemeImageBottom : public ThemeBehaviour {
public:
    ThemeImageBottom(platform::ui::Element& element, std::string elementName, std::string id,
                     platform::Log& log);

    ThemeManager::Type ItemType() const override { return ThemeManager::Type::Color; }
    void SetTheme(const ThemeManager::ThemeItem& themeItem) override;

private:
    platform::ui::Image* graphic_;
};
