#pragma once

namespace platform::ui {

// A screen element that can be shown, hidden and scaled (scale 0 hides it too).
class Element {
public:
    virtual ~Element() = default;
    virtual void SetActive(bool active) = 0;
    virtual bool IsActive() const = 0;
    // Uniform scale of the element and its children; 1 is the designed size.
    virtual void SetScale(float scale) = 0;
    virtual float Scale() const = 0;
};

}  // namespace platform::ui
