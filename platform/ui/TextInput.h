#pragma once

#include <functional>
#include <string>

#include "platform/ui/Element.h"

namespace platform::ui {

// A one-line text input that raises its text-changed event on every change.
class TextInput : public virtual Element {
public:
    virtual void SetText(const std::string& text) = 0;
    virtual std::string Text() const = 0;
    // Adds a handler of the text-changed event.
    virtual void OnTextChanged(std::function<void(const std::string&)> handler) = 0;
    virtual void RemoveTextChangedHandlers() = 0;
};

}  // namespace platform::ui
