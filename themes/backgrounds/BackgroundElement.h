#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/SpriteFrame.h"
#include "platform/ui/SpritePicture.h"
#include "platform/ui/Tweenable.h"
#include "themes/backgrounds/BackgroundContext.h"

namespace themes::backgrounds {

class ElementPool;

// A small decorative element of an animated background: a picture with a position in its
// parent's area (origin at the centre), a size, scale, rotation, tint and the opacity of its
// group. A spawner takes it from its pool, calls Spawned(), and it animates itself once and
// goes back to the pool; a pooled element is hidden by its opacity.
class BackgroundElement : public platform::ui::Tweenable {
public:
    BackgroundElement(BackgroundContext& context, platform::ui::SpritePicture picture, float width,
                      float height);
    BackgroundElement(const BackgroundElement&) = delete;
    BackgroundElement& operator=(const BackgroundElement&) = delete;
    ~BackgroundElement() override;

    // Starts the element's animation; everything it animates is set here, as it is reused.
    virtual void Spawned() {}
    // Runs every frame while the element is out of its pool.
    virtual void Step(double /*frameSeconds*/) {}
    // Adds what the element shows to the frame; nothing while it is hidden.
    virtual void AppendTo(platform::ui::SpriteFrame& frame) const;

    // Back to the pool at once.
    void Die();
    // Opacity 0 to 1 over `seconds`.
    void FadeIn(double seconds);
    // Opacity 1 to 0 over `seconds` after `delay`, then back to the pool.
    void FadeOut(double seconds, double delay = 0.0);
    // Opacity 0 to 1 over `in`, stays for `hold`, then 1 to 0 over `out` and back to the pool.
    void FadeInAndOut(double in, double hold, double out);
    void StopAnimations();

    // Tweens a property from `from` to `to`.
    void Animate(platform::ui::TweenProperty property, float from, float to, double seconds,
                 platform::Tweens::Options options = {});
    // Tweens the tint from `from` to `to`.
    void AnimateColor(const platform::ui::Color& from, const platform::ui::Color& to,
                      double seconds, platform::Tweens::Options options = {});

    void SetTweenValue(platform::ui::TweenProperty property, float value) override;

    // Set by the pool that made it; none for an element outside any pool.
    void SetPool(ElementPool* pool) { pool_ = pool; }
    bool InPool() const { return !out_; }
    void SetOut(bool out) { out_ = out; }

    // The parent's area.
    float AreaWidth() const { return context_.width; }
    float AreaHeight() const { return context_.height; }

    platform::ui::SpritePicture picture;
    float x = 0.0f;
    float y = 0.0f;
    float width;
    float height;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;  // degrees, counter-clockwise
    platform::ui::Color color;
    float opacity = 0.0f;

protected:
    BackgroundContext& Context() const { return context_; }
    BackgroundRandom& Random() const { return context_.random; }
    // The sprite as the element's state draws it.
    platform::ui::SpriteFrame::Sprite AsSprite() const;

private:
    BackgroundContext& context_;
    ElementPool* pool_ = nullptr;
    bool out_ = false;
    double fadeOutDelay_ = 0.0;
    double fadeOutSeconds_ = 0.0;
    platform::ui::Color colorFrom_;
    platform::ui::Color colorTo_;
};

}  // namespace themes::backgrounds
