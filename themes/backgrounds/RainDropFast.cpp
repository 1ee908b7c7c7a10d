/*
 * Each spawn gives the streak a random scale and place along the top edge, then a single tween
 * takes it down and ends it at the bottom.
 */
#include "themes/backgrounds/RainDropFast.h"

namespace themes::backgrounds {

using platform::ui::TweenProperty;

RainDropFast::RainDropFast(BackgroundContext& context, const Design& design)
    : BackgroundElement(context, platform::ui::SpritePicture::Drop, design.width, design.height),
      design_(design) {
    color = design.color;
}

void RainDropFast::Spawned() {
    StopAnimations();
    // The scale is drawn apart from the duration, so small streaks are not necessarily slower.
    const float k = Random().Range(design_.minScale, design_.maxScale);
    scaleX = k;
    scaleY = k;
    opacity = 1.0f;
    x = Random().Range(-AreaWidth() / 2, AreaWidth() / 2);
    y = AreaHeight() / 2;
    platform::Tweens::Options landed;
    landed.onComplete = [this] { Die(); };
    Animate(TweenProperty::Y, y, -AreaHeight() / 2,
            Random().Range(design_.minDuration, design_.maxDuration), std::move(landed));
}

}  // namespace themes::backgrounds
