/*
 * Carries an element's drawable state and the animations that change it. Animate hands a property
 * to the tween service, which writes it back through SetTweenValue; AppendTo then turns the
 * current state into a sprite. Fading out ends in Die, which stops the tweens, hides the element
 * and returns it to its pool. Tweens refer to the element itself, so the destructor stops them
 * too.
 */
#include "themes/backgrounds/BackgroundElement.h"

#include "themes/backgrounds/ElementPool.h"

namespace themes::backgrounds {

using platform::ui::Color;
using platform::ui::TweenProperty;

namespace {
// Linear per channel and not clamped: from 0.2 to 0.6 at t = 0.25 gives 0.3, and a t above 1
// overshoots the end colour.
Color Blend(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
}  // namespace

BackgroundElement::BackgroundElement(BackgroundContext& context,
                                     platform::ui::SpritePicture picture, float width, float height)
    : picture(picture), width(width), height(height), context_(context) {}

BackgroundElement::~BackgroundElement() {
    StopAnimations();
}

void BackgroundElement::AppendTo(platform::ui::SpriteFrame& frame) const {
    if (out_ && opacity > 0.0f && color.a > 0.0f)
        frame.sprites.push_back(AsSprite());
}

platform::ui::SpriteFrame::Sprite BackgroundElement::AsSprite() const {
    Color tint = color;
    // Tint alpha and group opacity multiply: alpha 0.5 at opacity 0.5 draws at 0.25.
    tint.a *= opacity;
    return {picture, x, y, width * scaleX, height * scaleY, rotation, tint};
}

void BackgroundElement::Die() {
    // Tweens stop before the release, so that none still writes to an element the pool may hand
    // out again.
    StopAnimations();
    opacity = 0.0f;
    if (pool_ != nullptr)
        pool_->Release(*this);
}

void BackgroundElement::FadeIn(double seconds) {
    // Set at once, so that the element does not show at its old opacity before the tween's first
    // step.
    opacity = 0.0f;
    Animate(TweenProperty::Opacity, 0.0f, 1.0f, seconds);
}

void BackgroundElement::FadeOut(double seconds, double delay) {
    platform::Tweens::Options options;
    options.delay = delay;
    options.onComplete = [this] { Die(); };
    Animate(TweenProperty::Opacity, 1.0f, 0.0f, seconds, std::move(options));
}

void BackgroundElement::FadeInAndOut(double in, double hold, double out) {
    // Both fades tween the opacity, so the second starts when the first ends.
    fadeOutDelay_ = hold;
    fadeOutSeconds_ = out;
    opacity = 0.0f;
    platform::Tweens::Options fadeIn;
    // The callback captures only this, so the times of the second fade wait in the members.
    fadeIn.onComplete = [this] { FadeOut(fadeOutSeconds_, fadeOutDelay_); };
    Animate(TweenProperty::Opacity, 0.0f, 1.0f, in, std::move(fadeIn));
}

void BackgroundElement::StopAnimations() {
    context_.tweens.StopAll(*this);
}

void BackgroundElement::Animate(TweenProperty property, float from, float to, double seconds,
                                platform::Tweens::Options options) {
    context_.tweens.Property(*this, property, from, to, seconds, std::move(options));
}

void BackgroundElement::AnimateColor(const Color& from, const Color& to, double seconds,
                                     platform::Tweens::Options options) {
    // SetTweenValue reads this one pair, so a second call also replaces the end points of a tint
    // tween still running.
    colorFrom_ = from;
    colorTo_ = to;
    Animate(TweenProperty::ColorBlend, 0.0f, 1.0f, seconds, std::move(options));
}

void BackgroundElement::SetTweenValue(TweenProperty property, float value) {
    switch (property) {
        case TweenProperty::X:
            x = value;
            return;
        case TweenProperty::Y:
            y = value;
            return;
        case TweenProperty::ScaleX:
            scaleX = value;
            return;
        case TweenProperty::ScaleY:
            scaleY = value;
            return;
        case TweenProperty::RotationZ:
            rotation = value;
            return;
        case TweenProperty::Width:
            width = value;
            return;
        case TweenProperty::Height:
            height = value;
            return;
        // The value is the position between the two colours, not a channel.
        case TweenProperty::ColorBlend:
            color = Blend(colorFrom_, colorTo_, value);
            return;
        case TweenProperty::Opacity:
            opacity = value;
            return;
    }
}

}  // namespace themes::backgrounds
