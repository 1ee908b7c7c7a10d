#pragma once

#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Element.h"

namespace platform::ui {

// An image with a tint colour, a picture by name and a fill amount (0 to 1).
class Image : public virtual Element {
public:
    virtual void SetColor(const Color& color) = 0;
    virtual Color GetColor() const = 0;
    virtual void SetPicture(const std::string& name) = 0;
    virtual std::string Picture() const = 0;
    virtual void SetFillAmount(float amount) = 0;
    virtual float FillAmount() const = 0;
};

}  // namespace platform::ui
