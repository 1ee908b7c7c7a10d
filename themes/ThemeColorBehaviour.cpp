/*
 * Casts the element to an image once, at construction, then stores and paints the slot's colour at
 * each theme change; an element of another kind is logged once and left alone.
 */
#include "themes/ThemeColorBehaviour.h"

#include <utility>

namespace themes {

ThemeColorBehaviour::ThemeColorBehaviour(platform::ui::Element& element, std::string elementName,
                                         std::string id, platform::Log& log)
    : ThemeBehaviour(std::move(id), std::move(elementName), log),
      graphic_(dynamic_cast<platform::ui::Image*>(&element)) {
    if (graphic_ == nullptr)
        ReportMissing("ThemeColorBehaviour", "Graphic");
}

void ThemeColorBehaviour::SetTheme(const ThemeManager::ThemeItem& themeItem) {
    if (graphic_ == nullptr)
        return;
    color = themeItem.color;
    graphic_->SetColor(color);
}

}  // namespace themes
