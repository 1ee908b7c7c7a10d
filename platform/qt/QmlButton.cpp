#include "platform/qt/QmlButton.h"

#include "platform/qt/QmlColors.h"

namespace platform {

QmlButton::QmlButton(std::string name, QmlBindingCheck& check) : QmlImage(std::move(name), check) {}

void QmlButton::OnClick(std::function<void()> handler) {
    handlers_.push_back(std::move(handler));
}

void QmlButton::SetInteractable(bool interactable) {
    Write("enabled", interactable);
}

bool QmlButton::IsInteractable() const {
    return Read("enabled").toBool();
}

void QmlButton::SetTints(const Tints& tints) {
    tints_ = tints;
    if (!tinted_ && Item() != nullptr)
        NeedTints();
    tinted_ = true;
    WriteTints();
}

ui::Button::State QmlButton::CurrentState() const {
    if (!IsInteractable())
        return State::Disabled;
    if (Read("pressed").toBool())
        return State::Pressed;
    return Read("hovered").toBool() ? State::Highlighted : State::Normal;
}

void QmlButton::OnBound() {
    QmlImage::OnBound();
    Relay("clicked()", [this] { Clicked(); });
    // A recycled row's new button shows the tints set before.
    if (tinted_) {
        NeedTints();
        WriteTints();
    }
}

void QmlButton::NeedTints() {
    // Only a tinted button needs them: most buttons keep the tints of their design.
    NeedProperties({"normalColor", "highlightedColor", "pressedColor", "disabledColor"});
}

void QmlButton::Clicked() {
    // A handler may add handlers; this click goes to the ones there now.
    const auto handlers = handlers_;
    for (const auto& handler : handlers)
        handler();
}

void QmlButton::WriteTints() {
    Write("normalColor", QmlColors::ToQt(tints_.normal));
    Write("highlightedColor", QmlColors::ToQt(tints_.highlighted));
    Write("pressedColor", QmlColors::ToQt(tints_.pressed));
    Write("disabledColor", QmlColors::ToQt(tints_.disabled));
}

}  // namespace platform
