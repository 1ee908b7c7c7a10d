#pragma once

#include "platform/FrameLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"

namespace themes {

// A button of theme-driven colours that can be selected: a selected button rests in the theme's
// colour, an unselected one in its normal colour, and both light up in the theme's colour under
// the pointer. Its label takes the colour of the button's state every frame.
class OptionButton {
public:
    // `uiText` is the button's label, or null for a button without one.
    OptionButton(platform::FrameLoop& loop, platform::ui::Button& button,
                 platform::ui::Label* uiText);
    OptionButton(const OptionButton&) = delete;
    OptionButton& operator=(const OptionButton&) = delete;
    ~OptionButton();

    // The theme's colour: the selected tint and the pressed label colour.
    void setTheme(const platform::ui::Color& color);
    bool IsSelected() const { return isSelected_; }
    void IsSelected(bool selected);

    platform::ui::Label* uiText;
    platform::ui::Color textNormalColor;
    platform::ui::Color textHighlightedColor;
    platform::ui::Color textPressedColor;
    platform::ui::Color textDisabledColor;
    platform::ui::Color bkgSelectedColor;
    platform::ui::Color bkgNormalColor;
    platform::ui::Color textSelectedColor;

private:
    void UpdateLabel();

    platform::FrameLoop& loop_;
    platform::ui::Button& button_;
    bool isSelected_ = false;
    platform::UpdateHandle update_ = 0;
};

}  // namespace themes
