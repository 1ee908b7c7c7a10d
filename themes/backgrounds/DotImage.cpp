/*
 * Chooses two different edges and a random point on each, then moves the dot between them with one
 * tween per axis. Both tweens take the time that the distance needs at the design's speed, so the
 * path is straight. The fades are fitted into that same time.
 */
#include "themes/backgrounds/DotImage.h"

#include <algorithm>
#include <cmath>

namespace themes::backgrounds {

using platform::ui::TweenProperty;

DotImage::DotImage(BackgroundContext& context, const Design& design)
    : BackgroundElement(context, platform::ui::SpritePicture::Dot, design.size, design.size),
      design_(design) {
    color = design.color;
}

// y grows upwards from the centre of the area, so the top edge is at +h.
void DotImage::PointOn(Edge edge, float& px, float& py) {
    const float w = AreaWidth() / 2;
    const float h = AreaHeight() / 2;
    switch (edge) {
        case Top:
            px = Random().Range(-w, w);
            py = h;
            return;
        case Bottom:
            px = Random().Range(-w, w);
            py = -h;
            return;
        case Left:
            px = -w;
            py = Random().Range(-h, h);
            return;
        case Right:
            px = w;
            py = Random().Range(-h, h);
            return;
    }
}

void DotImage::Spawned() {
    StopAnimations();
    Edge candidates[] = {Top, Bottom, Left, Right};
    const int start = Random().Integer(0, 4);
    startEdge_ = candidates[start];
    // The start edge leaves the candidates; the end is one of the other three.
    std::rotate(candidates + start, candidates + start + 1, candidates + 4);
    // If start is 1, the rotation leaves Top, Left, Right, Bottom; drawing from the first three
    // places cannot return Bottom.
    endEdge_ = candidates[Random().Integer(0, 3)];

    PointOn(startEdge_, x, y);
    PointOn(endEdge_, targetX_, targetY_);
    const float distance = std::hypot(targetX_ - x, targetY_ - y);
    const double duration = design_.speed > 0.0f ? distance / design_.speed : 0.0;

    color = design_.color;
    const double fade = design_.fadeDuration;
    // A duration of 3 with a fade of 1 holds for 1 between the fades. Below two fades the hold is
    // 0 rather than negative.
    FadeInAndOut(fade, std::max(0.0, duration - 2 * fade), fade);
    Animate(TweenProperty::X, x, targetX_, duration);
    platform::Tweens::Options arrive;
    arrive.onComplete = [this] { Die(); };
    // Both axes finish together, so one completion is enough to end the dot.
    Animate(TweenProperty::Y, y, targetY_, duration, std::move(arrive));
}

}  // namespace themes::backgrounds
