/*
 * The button's background and label are coloured by two separate routes. Background tints are
 * pushed to the button when the theme or the selection changes, while the label colour is worked
 * out anew in every frame from the button's current state.
 */
#include "themes/OptionButton.h"

namespace themes {

OptionButton::OptionButton(platform::FrameLoop& loop, platform::ui::Button& button,
                           platform::ui::Label* label)
    : uiText(label), loop_(loop), button_(button) {
    // The callback holds `this`, so the destructor has to remove it.
    update_ = loop_.AddUpdate([this](double) { UpdateLabel(); });
}

OptionButton::~OptionButton() {
    loop_.RemoveUpdate(update_);
}

void OptionButton::setTheme(const platform::ui::Color& color) {
    bkgSelectedColor = color;
    textPressedColor = color;
    auto tints = button_.GetTints();
    // The resting tint follows the selection, so an unselected button keeps its normal colour when
    // the theme changes.
    tints.normal = isSelected_ ? color : bkgNormalColor;
    tints.highlighted = color;
    button_.SetTints(tints);
}

void OptionButton::IsSelected(bool selected) {
    isSelected_ = selected;
    auto tints = button_.GetTints();
    tints.normal = selected ? bkgSelectedColor : bkgNormalColor;
    button_.SetTints(tints);
}

void OptionButton::UpdateLabel() {
    if (uiText == nullptr)
        return;
    using State = platform::ui::Button::State;
    // Checked first, so a disabled button looks disabled whatever state it reports.
    if (!button_.IsInteractable()) {
        uiText->SetColor(textDisabledColor);
        return;
    }
    switch (button_.CurrentState()) {
        case State::Normal:
            uiText->SetColor(isSelected_ ? textSelectedColor : textNormalColor);
            break;
        case State::Highlighted:
            uiText->SetColor(textHighlightedColor);
            break;
        case State::Pressed:
            uiText->SetColor(textPressedColor);
            break;
        case State::Disabled:
            uiText->SetColor(textDisabledColor);
            break;
        case State::Selected:
            // The label keeps the colour it had.
            break;
    }
}

}  // namespace themes
