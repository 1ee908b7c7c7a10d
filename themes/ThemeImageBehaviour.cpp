/*
 * Puts the slot's picture on an image element. Any other kind of element is reported once, at
 * construction, and theme changes then have no effect on it.
 */
#include "themes/ThemeImageBehaviour.h"

#include <utility>

ThemeImageBehaviour::ThemeImageBehaviour(platform::ui::Element& element, std::string elementName,
                                         std::string id, platform::Log& log)
    : ThemeBehaviour(std::move(id), std::move(elementName), log),
      image_(dynamic_cast<platform::ui::Image*>(&element)) {
    if (image_ == nullptr)
        ReportMissing("ThemeImageBehaviour", "Image");
}

void ThemeImageBehaviour::SetTheme(const ThemeManager::ThemeItem& themeItem) {
    if (image_ != nullptr)
        image_->SetPicture(themeItem.image);
}
