#pragma once

#include <functional>

#include "platform/ui/Curve.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/Tweenable.h"

namespace platform {

// How a tween goes on once it has reached its end value.
enum class TweenLoop {
    None,     // it ends
    Repeat,   // it starts again from its start value, for ever
    Reverse,  // it goes back and forth, for ever
};

// How a tween's progress runs over its duration.
enum class TweenStyle {
    Linear,
    EaseIn,   // slow start
    EaseOut,  // slow end
    Custom,   // along a design-time curve
};

// How a tween of a drawn thing runs.
struct TweenOptions {
    TweenLoop loop = TweenLoop::None;
    TweenStyle style = TweenStyle::Linear;
    // The curve of the Custom style; the design data it belongs to outlives the tween.
    const ui::Curve* curve = nullptr;
    // Seconds before the tween starts moving; until then the property keeps its value.
    double delay = 0.0;
    // Seconds of the tween already gone when it starts, as if it had run that long.
    double elapsed = 0.0;
    // Runs when a tween that does not loop ends.
    std::function<void()> onComplete;
};

// Animates element properties towards a target value over a duration. A tween started on a
// property that is already tweening replaces the running one, whose completion then never runs.
// A duration of 0 sets the value, and runs the completion, at once.
class Tweens {
public:
    using Done = std::function<void()>;

    using Options = TweenOptions;

    virtual ~Tweens() = default;
    virtual void Scale(ui::Element& target, float to, double seconds, Done onComplete = {}) = 0;
    virtual void Fill(ui::Image& target, float to, double seconds, Done onComplete = {}) = 0;
    // Tweens the image's opacity (the alpha of its colour).
    virtual void Fade(ui::Image& target, float to, double seconds, Done onComplete = {}) = 0;

    // Tweens one property of a drawn thing from `from` to `to`.
    virtual void Property(ui::Tweenable& target, ui::TweenProperty property, float from, float to,
                          double seconds, Options options = {}) = 0;
    // Stops every tween of the target; their completions never run.
    virtual void StopAll(const ui::Tweenable& target) = 0;
};

}  // namespace platform
