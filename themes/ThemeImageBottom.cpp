/*
 * Tints an image element with the item's colour and leaves its picture as it is. An element that
 * is not an image is reported at construction and then skipped.
 */
#include "themes/ThemeImageBottom.h"

#include <utility>

ThemeImageBottom::ThemeImageBottom(platform::ui::Element& element, std::string elementName,
                                   std::string id, platform::Log& log)
    : ThemeBehaviour(std::move(id), std::move(elementName), log),
      graphic_(dynamic_cast<platform::ui::Image*>(&element)) {
    if (graphic_ == nullptr)
        ReportMissing("ThemeImageBottom", "Graphic");
}

void ThemeImageBottom::SetTheme(const ThemeManager::ThemeItem& themeItem) {
    if (graphic_ != nullptr)
        graphic_->SetColor(themeItem.color);
}
