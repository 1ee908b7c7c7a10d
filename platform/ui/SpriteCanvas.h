#pragma once

#include "platform/ui/Element.h"
#include "platform/ui/SpriteFrame.h"

namespace platform::ui {

// A screen element that draws many small pictures and lines at once: an animated background.
class SpriteCanvas : public virtual Element {
public:
    // Shows the frame until the next one; the canvas copies what it needs.
    virtual void Show(const SpriteFrame& frame) = 0;
    // The size of the area, in the units of the frame.
    virtual float Width() const = 0;
    virtual float Height() const = 0;
};

}  // namespace platform::ui
