#pragma once

#include <functional>

#include "platform/ui/Element.h"
#include "platform/ui/Image.h"

namespace platform {

// Animates element properties towards a target value over a duration. A tween started on a
// property that is already tweening replaces the running one, whose completion then never runs.
// A duration of 0 sets the value, and runs the completion, at once.
class Tweens {
public:
    using Done = std::function<void()>;

    virtual ~Tweens() = default;
    virtual void Scale(ui::Element& target, float to, double seconds, Done onComplete = {}) = 0;
    virtual void Fill(ui::Image& target, float to, double seconds, Done onComplete = {}) = 0;
    // Tweens the image's opacity (the alpha of its colour).
    virtual void Fade(ui::Image& target, float to, double seconds, Done onComplete = {}) = 0;
};

}  // namespace platform
