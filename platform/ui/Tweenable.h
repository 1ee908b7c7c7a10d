#pragma once

namespace platform::ui {

// The properties of a drawn thing that the tween service animates.
enum class TweenProperty {
    X,
    Y,
    ScaleX,
    ScaleY,
    RotationZ,
    Width,
    Height,
    // The blend, 0 to 1, from the colour a colour tween starts at to the one it ends at.
    ColorBlend,
    Opacity,
};

// Something drawn whose properties the tween service sets, frame by frame.
class Tweenable {
public:
    virtual ~Tweenable() = default;
    virtual void SetTweenValue(TweenProperty property, float value) = 0;
};

}  // namespace platform::ui
