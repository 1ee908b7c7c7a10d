/*
 * A tween moves the drop down while Step shrinks it and leaves trail drops at intervals. The fall
 * ends either by landing or by reaching the smallest size, and both only switch the drop from
 * dropping to waiting. It dies in a Step that finds it waiting with activeDrops_ empty. Trail
 * drops come from a pool shared through shared_, but each slow drop tracks and draws its own.
 */
#include "themes/backgrounds/RainDropSlow.h"

#include <algorithm>

namespace themes::backgrounds {

using platform::ui::Color;
using platform::ui::SpritePicture;
using platform::ui::TweenProperty;

RainDropSlow::RainDropSlow(BackgroundContext& context, const Design& design,
                           std::shared_ptr<Shared> shared)
    : BackgroundElement(context, SpritePicture::Drop, 0.0f, 0.0f),
      design_(design),
      shared_(std::move(shared)) {
    color = design.color;
}

RainDropSlow::~RainDropSlow() {
    // Its trail goes with it; the next spawn makes a new pool.
    shared_->rainDropPool.reset();
}

void RainDropSlow::MakeTrailPool() {
    // The factory captures the context and not this drop, because the pool serves other drops as
    // well.
    BackgroundContext& context = Context();
    shared_->rainDropPool = std::make_unique<ElementPool>([&context] {
        return std::make_unique<BackgroundElement>(context, SpritePicture::Drop, 0.0f, 0.0f);
    });
    shared_->rainDropPool->Prepare(1);
}

void RainDropSlow::Spawned() {
    StopAnimations();
    if (!shared_->rainDropPool)
        MakeTrailPool();
    const float s = Random().Range(design_.minSize, design_.maxSize);
    width = s;
    height = s;
    opacity = 1.0f;
    const float H = AreaHeight();
    x = Random().Range(-AreaWidth() / 2, AreaWidth() / 2);
    // The centre starts and ends half a size outside the area: H = 1000 and s = 40 give 520 down
    // to -520.
    y = (s + H) / 2;
    platform::Tweens::Options landed;
    // Landing does not end the drop, since its trail may still be fading and is drawn through it.
    landed.onComplete = [this] {
        startDropping_ = false;
        waitForDrops_ = true;
    };
    Animate(TweenProperty::Y, y, (-H - s) / 2,
            Random().Range(design_.minDuration, design_.maxDuration), std::move(landed));
    nextDropTimer_ = 0.0;
    startDropping_ = true;
    waitForDrops_ = false;
}

void RainDropSlow::Step(double frameSeconds) {
    if (startDropping_) {
        const auto shrink = static_cast<float>(design_.shrinkRate * frameSeconds);
        width -= shrink;
        height -= shrink;
        // From size 40, with a shrinkRate of 10 and a smallest size of 20, this comes after 2
        // seconds. Stopping the tween leaves the drop where it is, so the switch to waiting is
        // made here as well.
        if (width <= design_.minShrinkSize) {
            StopAnimations();
            startDropping_ = false;
            waitForDrops_ = true;
        }
        // Still runs in the step that stopped the drop, so one last trail drop can be added before
        // the check for an empty trail.
        nextDropTimer_ += frameSeconds;
        if (nextDropTimer_ >= design_.rainDropSpacing) {
            // Starting again from zero drops any excess time, so a long frame leaves one trail
            // drop and not several.
            nextDropTimer_ = 0.0;
            LeaveTrailDrop();
        }
    }
    if (waitForDrops_ && activeDrops_.empty()) {
        waitForDrops_ = false;
        Die();
    }
}

void RainDropSlow::LeaveTrailDrop() {
    const float reach = Random().Range(0.0f, design_.rainDropOffset);
    // The first drop falls to the left, as nextDropDir_ begins false. Spawned does not reset it,
    // so a reused drop carries on with the other side.
    const float offset = nextDropDir_ ? reach : -reach;
    nextDropDir_ = !nextDropDir_;
    BackgroundElement& drop = shared_->rainDropPool->Take().element;
    drop.opacity = 1.0f;
    drop.color = design_.rainDropColor;
    // Taken from the current size, so the trail gets finer as the drop shrinks.
    drop.width = width * design_.rainDropScaleDown;
    drop.height = height * design_.rainDropScaleDown;
    drop.x = x + offset;
    drop.y = y;
    activeDrops_.push_back(&drop);

    platform::Tweens::Options fade;
    fade.delay = design_.rainDropStayDuration;
    BackgroundElement* dropped = &drop;
    fade.onComplete = [this, dropped] { TrailDropFaded(*dropped); };
    // The colour holds for the stay duration, then blends to transparent white, so the drop pales
    // as it fades.
    drop.AnimateColor(drop.color, Color{1.0f, 1.0f, 1.0f, 0.0f}, design_.rainDropFadeDuration,
                      std::move(fade));
}

void RainDropSlow::TrailDropFaded(BackgroundElement& drop) {
    drop.Die();
    // Once the last one is removed, a waiting drop can end in its next Step.
    std::erase(activeDrops_, &drop);
}

void RainDropSlow::AppendTo(platform::ui::SpriteFrame& frame) const {
    for (const BackgroundElement* drop : activeDrops_)
        drop->AppendTo(frame);
    BackgroundElement::AppendTo(frame);
}

}  // namespace themes::backgrounds
