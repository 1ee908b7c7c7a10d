/*
 * Each spawn picks a picture, colour, scale and tilt, then starts three tweens: the fall, the
 * sideways drift and an endless rocking. The end of the fall ends the leaf. The tilt stays out of
 * the rocking tween and is added only when the sprite is drawn.
 */
#include "themes/backgrounds/LeafImage.h"

namespace themes::backgrounds {

using platform::ui::TweenProperty;

LeafImage::LeafImage(BackgroundContext& context, const Design& design)
    : BackgroundElement(context, platform::ui::SpritePicture::Leaf, 0.0f, 0.0f), design_(design) {}

void LeafImage::Spawned() {
    StopAnimations();
    if (design_.leafSprites.empty()) {
        Die();
        return;
    }
    const auto& sprite =
        design_.leafSprites[Random().Integer(0, static_cast<int>(design_.leafSprites.size()))];
    picture = sprite.picture;
    width = sprite.width;
    height = sprite.height;
    if (!design_.colors.empty())
        color = design_.colors[Random().Integer(0, static_cast<int>(design_.colors.size()))];
    const float k = Random().Range(design_.minScale, design_.maxScale);
    scaleX = k;
    scaleY = k;
    tilt_ = static_cast<float>(Random().Integer(0, 360));
    opacity = 1.0f;

    const float W = AreaWidth();
    const float H = AreaHeight();
    // Keeps the unscaled picture inside the side edges at the start: W = 1000 and width = 100 give
    // -450 to 450.
    x = Random().Range((width - W) / 2, (W - width) / 2);
    y = height + H / 2;

    // Dividing by the scale slows small leaves: at k = 0.5 a fallDuration of 4 becomes 8. The
    // rocking below is divided too, so its swing also widens.
    const double fall = design_.fallDuration / k;
    platform::Tweens::Options landed;
    landed.onComplete = [this] { Die(); };
    Animate(TweenProperty::Y, y, -H / 2 - height, fall, std::move(landed));
    Animate(TweenProperty::X, x, x + Random().Range(0.0f, design_.fallOffset), fall);

    platform::Tweens::Options rock;
    rock.loop = platform::TweenLoop::Reverse;
    rock.style = platform::TweenStyle::Custom;
    // The tween holds a pointer into the design, which must outlive it.
    rock.curve = &design_.rotationAnimCurve;
    Animate(TweenProperty::RotationZ, design_.rotationAmount / k, -design_.rotationAmount / k,
            design_.rotationDuration / k, std::move(rock));
}

void LeafImage::AppendTo(platform::ui::SpriteFrame& frame) const {
    // The base may add no sprite; without the count check the tilt would turn the sprite of
    // whatever was drawn before.
    const auto count = frame.sprites.size();
    BackgroundElement::AppendTo(frame);
    if (frame.sprites.size() > count)
        frame.sprites.back().rotation += tilt_;
}

}  // namespace themes::backgrounds
