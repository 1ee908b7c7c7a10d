#include "platform/qt/QmlButton.h"

#include "platform/qt/QmlColors.h"

namespace platform {

QmlButton::QmlButton(QQuickItem* item) : QmlImage(item) {
    OnBound();
}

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
    tinted_ = true;
    WriteTints();
}

void QmlButton::OnBound() {
    Relay("clicked()", [this] { Clicked(); });
    // A recycled row's new button shows the tints set before.
    if (tinted_)
        WriteTints();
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
