#include "themes/ThemeListItem.h"

#include <string>

namespace themes {

ThemeListItem::ThemeListItem(Elements elements, const ThemeManager& themes)
    : elements_(elements), themes_(themes) {
    elements_.button.OnClick([this] {
        // A copy: the handler may lay the rows out again, which sets this row's handler anew.
        const auto handler = OnListItemClicked;
        if (handler)
            handler(Index);
    });
}

void ThemeListItem::Setup(const ThemeManager::Theme& theme) {
    elements_.themeImage.SetPicture(theme.listItemImage);
    elements_.themeNameText.SetText(theme.name);
    elements_.lockedContainer.SetActive(themes_.IsThemeLocked(theme));
    elements_.coinsAmountText.SetText(std::to_string(theme.coinsToUnlock));
}

void ThemeListItem::SetSelected(bool isSelected) {
    elements_.borderImage.SetColor(isSelected ? borderSelectedColor : borderNormalColor);
}

}  // namespace themes
