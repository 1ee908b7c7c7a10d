#pragma once

#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Element.h"

namespace platform::ui {

// A text label. A rich-text label interprets "<color=#RRGGBB>…</color>" tags and line feeds, and
// shows "<<" as a single '<', which is how shown text escapes what would read as a tag.
class Label : public virtual Element {
public:
    virtual void SetText(const std::string& text) = 0;
    virtual std::string Text() const = 0;
    virtual void SetColor(const Color& color) = 0;
    virtual Color GetColor() const = 0;
};

}  // namespace platform::ui
