#include "themes/backgrounds/SnowFlake.h"

namespace themes::backgrounds {

using platform::ui::TweenProperty;

SnowFlake::SnowFlake(BackgroundContext& context, const Design& design)
    : BackgroundElement(context, platform::ui::SpritePicture::SnowFlake, 0.0f, 0.0f),
      design_(design) {
    color = design.color;
}

void SnowFlake::Spawned() {
    StopAnimations();
    const float s = Random().Range(design_.minSize, design_.maxSize);
    width = s;
    height = s;
    opacity = 1.0f;
    const float H = AreaHeight();
    x = Random().Range(-AreaWidth() / 2, AreaWidth() / 2);
    y = s + H / 2;

    // Blend is the share of the largest size, with 1 standing in when that size is zero to avoid a
    // division by zero. With a largest size of 10 and durations from 6 to 12, a flake of 5 gets
    // 0.5 and falls in 9.
    const float blend = design_.maxSize > 0.0f ? s / design_.maxSize : 1.0f;
    const float duration =
        design_.maxDuration + (design_.minDuration - design_.maxDuration) * blend;
    platform::Tweens::Options landed;
    landed.onComplete = [this] { Die(); };
    Animate(TweenProperty::Y, y, -H / 2 - s, duration, std::move(landed));

    const float a = design_.minSwayAmount + (design_.maxSwayAmount - design_.minSwayAmount) * blend;
    const float side = Random().Integer(0, 2) == 0 ? 1.0f : -1.0f;
    const float swaySeconds = Random().Range(design_.minSwayDuration, design_.maxSwayDuration);
    platform::Tweens::Options sway;
    sway.loop = platform::TweenLoop::Reverse;
    sway.style = platform::TweenStyle::Custom;
    sway.curve = &design_.swayAnimCurve;
    // Flakes spawned together do not sway in step.
    sway.elapsed = Random().Range(0.0f, swaySeconds);
    Animate(TweenProperty::X, x - a * side, x + a * side, swaySeconds, std::move(sway));
}

}  // namespace themes::backgrounds
