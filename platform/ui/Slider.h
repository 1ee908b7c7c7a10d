#pragma once

#include <functional>

#include "platform/ui/Element.h"

namespace platform::ui {

// A slider whose value the user drags between its minimum and maximum.
class Slider : public virtual Element {
public:
    virtual void SetValue(float value) = 0;
    virtual float Value() const = 0;
    // Adds a handler run on every change of the value.
    virtual void OnValueChanged(std::function<void(float)> handler) = 0;
};

}  // namespace platform::ui
