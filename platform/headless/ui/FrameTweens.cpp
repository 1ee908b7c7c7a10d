/*
 * Moves scale, fill amount and opacity linearly from their current value to a target as the frame
 * loop advances. The public calls wrap the property in a setter and hand it to Start, which keeps
 * the tween in running_ for Advance to step and finish. Tweens refer to their elements without
 * owning them, so an element must outlive its tweens.
 */
#include "platform/headless/ui/FrameTweens.h"

#include <algorithm>

namespace platform::ui {

namespace {
// Frame durations summed over a tween fall short of its length by rounding only.
constexpr double kTimeSlack = 1e-9;
}  // namespace

FrameTweens::FrameTweens(FrameLoop& loop) : loop_(loop) {
    update_ = loop_.AddUpdate([this](double seconds) { Advance(seconds); }, 0,
                              [this] { return !running_.empty(); });
}

FrameTweens::~FrameTweens() {
    loop_.RemoveUpdate(update_);
}

void FrameTweens::Scale(Element& target, float to, double seconds, Done onComplete) {
    Start({&target, Property::Scale, [&target](float v) { target.SetScale(v); }, target.Scale(), to,
           seconds, 0.0, std::move(onComplete)});
}

void FrameTweens::Fill(Image& target, float to, double seconds, Done onComplete) {
    Start({&target, Property::Fill, [&target](float v) { target.SetFillAmount(v); },
           target.FillAmount(), to, seconds, 0.0, std::move(onComplete)});
}

void FrameTweens::Fade(Image& target, float to, double seconds, Done onComplete) {
    // Reads the colour anew at each step, so a change to its other channels during the fade is
    // kept.
    auto apply = [&target](float alpha) {
        Color color = target.GetColor();
        color.a = alpha;
        target.SetColor(color);
    };
    Start({&target, Property::Opacity, std::move(apply), target.GetColor().a, to, seconds, 0.0,
           std::move(onComplete)});
}

bool FrameTweens::IsTweening(const Element& target) const {
    return std::any_of(running_.begin(), running_.end(),
                       [&target](const Tween& t) { return t.target == &target; });
}

void FrameTweens::Start(Tween tween) {
    // One tween per property of an element: a new one replaces the old, whose completion is then
    // never called.
    std::erase_if(running_, [&tween](const Tween& t) {
        return t.target == tween.target && t.property == tween.property;
    });
    // Finishes within the call, which also keeps a zero length out of the division in Advance.
    if (tween.seconds <= 0.0) {
        tween.apply(tween.to);
        if (tween.onComplete)
            tween.onComplete();
        return;
    }
    running_.push_back(std::move(tween));
    loop_.Wake();
}

void FrameTweens::Advance(double frameSeconds) {
    // Completions may start tweens; those join the next frame.
    std::vector<Tween> advancing = std::move(running_);
    running_.clear();
    std::vector<Done> completions;
    for (Tween& tween : advancing) {
        tween.elapsed += frameSeconds;
        // Ten frames of 0.1 s add up to just under 1.0, so without the slack a one-second tween
        // would need an eleventh.
        if (tween.elapsed + kTimeSlack >= tween.seconds) {
            tween.apply(tween.to);
            if (tween.onComplete)
                completions.push_back(std::move(tween.onComplete));
            continue;
        }
        const double progress = tween.elapsed / tween.seconds;
        tween.apply(tween.from + static_cast<float>(progress) * (tween.to - tween.from));
        running_.push_back(std::move(tween));
    }
    // Run only after the unfinished tweens are back in running_, so that a tween started here can
    // replace one of them.
    for (Done& done : completions)
        done();
}

}  // namespace platform::ui
