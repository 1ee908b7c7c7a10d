/*
 * Recolours a label from its slot's item; the element is cast once, at construction, and one that
 * is no label is logged there and skipped afterwards.
 */
#include "themes/ThemeColorText.h"

#include <utility>

namespace themes {

ThemeColorText::ThemeColorText(platform::ui::Element& element, std::string elementName,
                               std::string id, platform::Log& log)
    : ThemeBehaviour(std::move(id), std::move(elementName), log),
      text_(dynamic_cast<platform::ui::Label*>(&element)) {
    if (text_ == nullptr)
        ReportMissing("ThemeColorText", "Graphic");
}

void ThemeColorText::SetTheme(const ThemeManager::ThemeItem& themeItem) {
    if (text_ != nullptr)
        text_->SetColor(themeItem.color);
}

}  // namespace themes
