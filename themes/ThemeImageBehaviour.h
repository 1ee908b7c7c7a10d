/*
 * Declares the theme behaviour that swaps an image's picture, leaving its colour alone.
 */
#pragma once

#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "themes/ThemeBehaviour.h"

// Shows its image slot's picture on an image.
class ThemeImageBehaviour : public ThemeBehaviour {
public:
    ThemeImageBehaviour(platform::ui::Element& element, std::string elementName, std::string id,
                        platform::Log& log);

    ThemeManager::Type ItemType() const override { return ThemeManager::Type::Image; }
    void SetTheme(const ThemeManager::ThemeItem& themeItem) override;

private:
    // Null when the element is not an image; not owned, so the element must outlive this object.
    platform::ui::Image* image_;
};
