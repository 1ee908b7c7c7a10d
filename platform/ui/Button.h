#pragma once

#include <functional>

#include "platform/ui/Color.h"
#include "platform/ui/Element.h"

namespace platform::ui {

// A clickable control with a tint set for its states.
class Button : public virtual Element {
public:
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
};

}  // namespace platform::ui
