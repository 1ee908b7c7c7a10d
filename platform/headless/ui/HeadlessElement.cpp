/*
 * Holds an element's state and passes changes on to registered handlers in the order they were
 * added. Setters for text and value stay quiet when nothing changes, while the user's actions
 * always raise their event. Handlers run synchronously, before the call that caused them returns.
 */
#include "platform/headless/ui/HeadlessElement.h"

namespace platform::ui {

void HeadlessElement::SetText(const std::string& text) {
    // This also ends the recursion when a handler writes back the text it was just given.
    if (text == text_)
        return;
    text_ = text;
    RaiseTextChanged();
}

void HeadlessElement::OnClick(std::function<void()> handler) {
    clickHandlers_.push_back(std::move(handler));
}

void HeadlessElement::OnTextChanged(std::function<void(const std::string&)> handler) {
    textHandlers_.push_back(std::move(handler));
}

void HeadlessElement::SetValue(float value) {
    if (value == value_)
        return;
    value_ = value;
    // A handler may add or remove handlers; this change goes to the ones there now.
    const auto handlers = valueHandlers_;
    for (const auto& handler : handlers)
        handler(value_);
}

void HeadlessElement::OnValueChanged(std::function<void(float)> handler) {
    valueHandlers_.push_back(std::move(handler));
}

void HeadlessElement::SetTrigger(const std::string& name) {
    lastTrigger_ = name;
    // A trigger that is not listed is only remembered and leaves visibility as it was.
    if (auto it = shownAfter_.find(name); it != shownAfter_.end())
        active_ = it->second;
}

bool HeadlessElement::GetBool(const std::string& name) const {
    // Looking up with find keeps an unset name out of `bools_`; it simply reads as false.
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void HeadlessElement::Click() {
    const auto handlers = clickHandlers_;
    for (const auto& handler : handlers)
        handler();
}

void HeadlessElement::Type(const std::string& text) {
    text_ = text;
    RaiseTextChanged();
}

bool HeadlessElement::IsShown() const {
    for (const HeadlessElement* e = this; e != nullptr; e = e->parent_) {
        if (!e->active_ || e->scale_ <= 0.0f)
            return false;
    }
    return true;
}

void HeadlessElement::RaiseTextChanged() {
    // The list is copied so handlers may change it, but the text is not: if one handler sets new
    // text, those after it receive the new text.
    const auto handlers = textHandlers_;
    for (const auto& handler : handlers)
        handler(text_);
}

}  // namespace platform::ui
