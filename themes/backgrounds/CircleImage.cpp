/*
 * Each spawn draws two colours, a size, a distance and a lifetime at random, then runs the
 * position and colour tweens side by side. The colour tween acts as the clock: when it completes,
 * the fade-out starts. The position tweens last one fade longer, so the circle keeps drifting
 * while it vanishes.
 */
#include "themes/backgrounds/CircleImage.h"

namespace themes::backgrounds {

using platform::ui::Color;
using platform::ui::TweenProperty;

CircleImage::CircleImage(BackgroundContext& context, const Design& design)
    : BackgroundElement(context, platform::ui::SpritePicture::Circle, 0.0f, 0.0f),
      design_(design) {}

// One t serves all four channels, so the result lies on the straight blend between the two
// colours: t = 0.25 is a quarter of the way to color2.
Color CircleImage::PickColor() {
    const float t = Random().Range(0.0f, 1.0f);
    const Color& a = design_.color1;
    const Color& b = design_.color2;
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

void CircleImage::Spawned() {
    StopAnimations();
    const Color start = PickColor();
    const Color end = PickColor();
    color = start;

    const float size = Random().Range(design_.sizeRange[0], design_.sizeRange[1]);
    // A distance for the whole drift, not a rate: a longer duration makes the same travel slower.
    const float travel = Random().Range(design_.speedRange[0], design_.speedRange[1]);
    const float duration = Random().Range(design_.durationRange[0], design_.durationRange[1]);
    width = size;
    height = size;

    // A duration of 5 gives a fade of 1: the colour shifts until 5 and the drift ends at 6,
    // together with the fade-out.
    const float fade = duration / 5.0f;
    FadeIn(fade);

    x = Random().Range(-AreaWidth() / 2, AreaWidth() / 2);
    y = Random().Range(-AreaHeight() / 2, AreaHeight() / 2);
    float dx = 0.0f;
    float dy = 0.0f;
    Random().Direction(dx, dy);
    Animate(TweenProperty::X, x, x + dx * travel, duration + fade);
    Animate(TweenProperty::Y, y, y + dy * travel, duration + fade);

    platform::Tweens::Options options;
    options.onComplete = [this, fade] { FadeOut(fade); };
    AnimateColor(start, end, duration, std::move(options));
}

}  // namespace themes::backgrounds
