#include "platform/qt/QmlTextInput.h"

namespace platform {

QmlTextInput::QmlTextInput(std::string name, QmlBindingCheck& check)
    : QmlElement(std::move(name), check) {}

void QmlTextInput::SetText(const std::string& text) {
    Write("text", QString::fromStdString(text));
}

std::string QmlTextInput::Text() const {
    return Read("text").toString().toStdString();
}

void QmlTextInput::OnTextChanged(std::function<void(const std::string&)> handler) {
    handlers_.push_back(std::move(handler));
}

void QmlTextInput::OnBound() {
    NeedProperties({"text"});
    Relay("textChanged()", [this] { Changed(); });
}

void QmlTextInput::Changed() {
    const std::string text = Text();
    // A handler may remove the handlers; this change goes to the ones there now.
    const auto handlers = handlers_;
    for (const auto& handler : handlers)
        handler(text);
}

}  // namespace platform
