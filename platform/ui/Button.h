#pragma once

#include <functional>

#include "platform/ui/Color.h"
#include "platform/ui/Element.h"

namespace platform::ui {

// A clickable control with a tint set for its states.
class Button : public virtual Element {
public:
    // What the user is doing with the button now.
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    struct Tints {
        Color normal;
        Color highlighted;
        Color pressed;
        Color disabled;
    };

    // Adds a handler run on every click.
    virtual void OnClick(std::function<void()> handler) = 0;
    virtual void SetInteractable(bool interactable) = 0;
    virtual bool IsInteractable() const = 0;
    virtual void SetTints(const Tints& tints) = 0;
    virtual Tints GetTints() const = 0;
    virtual State CurrentState() const = 0;
};

}  // namespace platform::ui
