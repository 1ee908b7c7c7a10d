#pragma once

#include <functional>

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "themes/ThemeManager.h"

namespace themes {

// One row of the theme chooser: the theme's picture and name, a border that marks the active
// theme, and for a locked theme a lock with its price in coins.
class ThemeListItem {
public:
    // The row's elements, set by the screen design.
    struct Elements {
        platform::ui::Button& button;
        platform::ui::Image& themeImage;
        platform::ui::Label& themeNameText;
        platform::ui::Image& borderImage;
        platform::ui::Element& lockedContainer;
        platform::ui::Label& coinsAmountText;
    };

    ThemeListItem(Elements elements, const ThemeManager& themes);
    ThemeListItem(const ThemeListItem&) = delete;
    ThemeListItem& operator=(const ThemeListItem&) = delete;

    void Setup(const ThemeManager::Theme& theme);
    void SetSelected(bool isSelected);
    // Shown while the row is taken from the pool, hidden while it is back in it.
    void SetActive(bool active) { elements_.button.SetActive(active); }

    platform::ui::Color borderNormalColor;
    platform::ui::Color borderSelectedColor;
    int Index = 0;
    // Runs with the row's index when the row is clicked.
    std::function<void(int index)> OnListItemClicked;

private:
    Elements elements_;
    const ThemeManager& themes_;
};

}  // namespace themes
