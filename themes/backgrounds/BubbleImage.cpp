/*
 * Gives a bubble a random size and derives its travel time and sway from it. The spawner must set
 * x and y before Spawned, which takes them as the start of the rise and the middle of the sway.
 */
#include "themes/backgrounds/BubbleImage.h"

namespace themes::backgrounds {

using platform::ui::TweenProperty;

BubbleImage::BubbleImage(BackgroundContext& context, const Design& design)
    : BackgroundElement(context, platform::ui::SpritePicture::Bubble, 0.0f, 0.0f), design_(design) {
    color = design.color;
}

void BubbleImage::Spawned() {
    StopAnimations();
    const float s = Random().Range(design_.minSize, design_.maxSize);
    width = s;
    height = s;
    opacity = 1.0f;
    // A maximum size of 0 would divide by zero; a blend of 1 then picks minDuration.
    const float blend = design_.maxSize > 0.0f ? s / design_.maxSize : 1.0f;
    const float duration =
        design_.maxDuration + (design_.minDuration - design_.maxDuration) * blend;

    platform::Tweens::Options rise;
    rise.style = platform::TweenStyle::Custom;
    rise.curve = &design_.floatAnimCurve;
    rise.onComplete = [this] { Die(); };
    // Ends a full size above the top edge: with height 1920 and size 70 the centre stops at 1030
    // and the lower edge at 995, past the 960 of the top.
    Animate(TweenProperty::Y, y, s + AreaHeight() / 2, duration, std::move(rise));

    // The sway runs back and forth without a completion of its own; Die, called when the rise
    // ends, stops it.
    platform::Tweens::Options sway;
    sway.loop = platform::TweenLoop::Reverse;
    sway.style = platform::TweenStyle::Custom;
    sway.curve = &design_.swayAnimCurve;
    Animate(TweenProperty::X, x - s, x + s, kSwaySeconds, std::move(sway));
}

}  // namespace themes::backgrounds
