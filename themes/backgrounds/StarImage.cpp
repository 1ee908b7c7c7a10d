#include "themes/backgrounds/StarImage.h"

namespace themes::backgrounds {

using platform::ui::TweenProperty;

StarImage::StarImage(BackgroundContext& context, const Design& design)
    : BackgroundElement(context, platform::ui::SpritePicture::Star, 0.0f, 0.0f), design_(design) {
    color = design.color;
}

void StarImage::Spawned() {
    StopAnimations();
    const float s = Random().Range(design_.minSize, design_.maxSize);
    width = s;
    height = s;
    scaleX = 0.0f;
    scaleY = 0.0f;
    x = Random().Range(-AreaWidth() / 2, AreaWidth() / 2);
    y = Random().Range(-AreaHeight() / 2, AreaHeight() / 2);
    // Kept in a member because the completion handler needs it after this method has returned; a
    // draw of 1.5 gives 3 seconds in all.
    duration_ = Random().Range(design_.minDuration, design_.maxDuration);

    FadeIn(duration_);
    Animate(TweenProperty::ScaleY, 0.0f, 1.0f, duration_);
    platform::Tweens::Options grown;
    grown.onComplete = [this] {
        FadeOut(duration_);
        Animate(TweenProperty::ScaleX, 1.0f, 0.0f, duration_);
    };
    Animate(TweenProperty::ScaleX, 0.0f, 1.0f, duration_, std::move(grown));
}

}  // namespace themes::backgrounds
