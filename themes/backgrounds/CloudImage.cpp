/*
 * A spawn picks one of the cloud pictures and a random place, then moves the cloud left until it
 * is wholly outside the area. The fade is split into three equal parts over the same duration as
 * the drift.
 */
#include "themes/backgrounds/CloudImage.h"

#include <cmath>

namespace themes::backgrounds {

using platform::ui::TweenProperty;

CloudImage::CloudImage(BackgroundContext& context, const Design& design)
    : BackgroundElement(context, platform::ui::SpritePicture::Cloud, 0.0f, 0.0f), design_(design) {
    color = design.color;
}

void CloudImage::Spawned() {
    StopAnimations();
    // With no pictures there is no index to draw, so the cloud ends at once.
    if (design_.cloudSprites.empty()) {
        Die();
        return;
    }
    const auto& sprite =
        design_.cloudSprites[Random().Integer(0, static_cast<int>(design_.cloudSprites.size()))];
    picture = sprite.picture;
    width = sprite.width;
    height = sprite.height;
    const float W = AreaWidth();
    x = Random().Range(-W / 2, W / 2);
    y = Random().Range(-AreaHeight() / 2, AreaHeight() / 2);

    const float target = -W / 2 - width / 2;
    const float d = Random().Range(design_.minDuration, design_.maxDuration);
    // d is the time for the full path of W + width, and a shorter path takes its share. With W =
    // 1000 and width = 200 the target is -600, so a cloud starting at x = 0 takes 600 / 1200, half
    // of d.
    const double duration = d * std::abs(x - target) / (W + width);
    Animate(TweenProperty::X, x, target, duration);
    FadeInAndOut(duration / 3, duration / 3, duration / 3);
}

}  // namespace themes::backgrounds
