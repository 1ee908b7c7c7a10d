/*
 * Keeps the value in the item and the handlers here, so rebinding renews only the relay. A
 * SetValue that changes the value also runs the handlers.
 */
#include "platform/qt/QmlSlider.h"

namespace platform {

QmlSlider::QmlSlider(std::string name, QmlBindingCheck& check)
    : QmlElement(std::move(name), check) {}

void QmlSlider::SetValue(float value) {
    Write("value", value);
}

float QmlSlider::Value() const {
    return Read("value").toFloat();
}

void QmlSlider::OnValueChanged(std::function<void(float)> handler) {
    handlers_.push_back(std::move(handler));
}

void QmlSlider::OnBound() {
    NeedProperties({"value"});
    Relay("valueChanged()", [this] { Changed(); });
}

void QmlSlider::Changed() {
    const float value = Value();
    // Copied so that a handler may add another during the loop.
    const auto handlers = handlers_;
    for (const auto& handler : handlers)
        handler(value);
}

}  // namespace platform
