/*
 * Moves numeric properties of elements and other targets towards an end value, one step per frame
 * of the loop. Scale, Fill, Fade and Property each describe their request as a Tween, and Start
 * puts it into running_ in place of one for the same target and property. Advance then adds the
 * frame's time, sets the values through Progress and Apply, and runs the completions last. Targets
 * are held by address, so each must outlive its tweens.
 */
#include "platform/ui/FrameTweens.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {
// Frame durations summed over a tween fall short of its length by rounding only.
constexpr double kTimeSlack = 1e-9;
// Element tweens and drawn-thing tweens name their properties apart.
constexpr int kElementProperties = 100;
}  // namespace

FrameTweens::FrameTweens(FrameLoop& loop) : loop_(loop) {
    update_ = loop_.AddUpdate([this](double seconds) { Advance(seconds); }, 0,
                              [this] { return !running_.empty(); });
}

// The loop's callbacks capture `this`, so they must be gone before the members are.
FrameTweens::~FrameTweens() {
    loop_.RemoveUpdate(update_);
}

void FrameTweens::Scale(Element& target, float to, double seconds, Done onComplete) {
    StartElementTween(
        target, ElementProperty::Scale, [&target](float v) { target.SetScale(v); }, target.Scale(),
        to, seconds, std::move(onComplete));
}

void FrameTweens::Fill(Image& target, float to, double seconds, Done onComplete) {
    StartElementTween(
        target, ElementProperty::Fill, [&target](float v) { target.SetFillAmount(v); },
        target.FillAmount(), to, seconds, std::move(onComplete));
}

// The colour is read again at each step and only its alpha replaced, so a change of red, green or
// blue made during the fade survives.
void FrameTweens::Fade(Image& target, float to, double seconds, Done onComplete) {
    auto apply = [&target](float alpha) {
        Color color = target.GetColor();
        color.a = alpha;
        target.SetColor(color);
    };
    StartElementTween(target, ElementProperty::Opacity, std::move(apply), target.GetColor().a, to,
                      seconds, std::move(onComplete));
}

void FrameTweens::Property(Tweenable& target, TweenProperty property, float from, float to,
                           double seconds, Options options) {
    // A delay is a negative start time: with a delay of 0.5 and nothing elapsed the tween starts
    // at -0.5 and leaves its target alone until it reaches 0.
    Start({&target,
           static_cast<int>(property),
           &target,
           {},
           from,
           to,
           seconds,
           options.elapsed - options.delay,
           options.loop,
           options.style,
           options.curve,
           std::move(options.onComplete)});
}

// The tweens are dropped where they stand: no end value is set and their completions do not run.
void FrameTweens::StopAll(const Tweenable& target) {
    std::erase_if(running_, [&target](const Tween& t) { return t.target == &target; });
}

bool FrameTweens::IsTweening(const Element& target) const {
    return std::any_of(running_.begin(), running_.end(),
                       [&target](const Tween& t) { return t.target == &target; });
}

void FrameTweens::StartElementTween(const Element& target, ElementProperty property,
                                    std::function<void(float)> apply, float from, float to,
                                    double seconds, Done onComplete) {
    Start({&target, kElementProperties + static_cast<int>(property), nullptr, std::move(apply),
           from, to, seconds, 0.0, TweenLoop::None, TweenStyle::Linear, nullptr,
           std::move(onComplete)});
}

// A replaced tween is dropped without its completion. One with no length and no delay left sets
// its end value and runs its completion before this returns; otherwise the target is first touched
// in Advance.
void FrameTweens::Start(Tween tween) {
    std::erase_if(running_, [&tween](const Tween& t) {
        return t.target == tween.target && t.property == tween.property;
    });
    // Without a loop, a delayed tween of no length ends in Advance as soon as its delay is over,
    // so Progress never divides by its zero length.
    if (tween.seconds <= 0.0)
        tween.loop = TweenLoop::None;  // nothing to repeat
    if (tween.seconds <= 0.0 && tween.elapsed >= 0.0) {
        Apply(tween, tween.to);
        if (tween.onComplete)
            tween.onComplete();
        return;
    }
    running_.push_back(std::move(tween));
    loop_.Wake();
}

// Repeat keeps the fraction, so 2.25 lengths give 0.25; Reverse runs back in every second length,
// so 1.25 gives 0.75. The style then bends the result: 0.5 becomes 0.25 with EaseIn and 0.75 with
// EaseOut.
float FrameTweens::Progress(const Tween& tween) {
    double t = tween.elapsed / tween.seconds;
    if (tween.loop == TweenLoop::Repeat) {
        t -= std::floor(t);
    } else if (tween.loop == TweenLoop::Reverse) {
        const double cycle = std::fmod(t, 2.0);
        t = cycle <= 1.0 ? cycle : 2.0 - cycle;
    }
    const auto p = static_cast<float>(std::clamp(t, 0.0, 1.0));
    switch (tween.style) {
        case TweenStyle::Linear:
            return p;
        case TweenStyle::EaseIn:
            return p * p;
        case TweenStyle::EaseOut:
            return 1.0f - (1.0f - p) * (1.0f - p);
        case TweenStyle::Custom:
            return tween.curve ? tween.curve->Evaluate(p) : p;
    }
    return p;
}

void FrameTweens::Apply(Tween& tween, float value) {
    if (tween.tweenable)
        tween.tweenable->SetTweenValue(static_cast<TweenProperty>(tween.property), value);
    else
        tween.apply(value);
}

void FrameTweens::Advance(double frameSeconds) {
    // Completions may start or stop tweens; those act on the next frame's list.
    std::swap(advancing_, running_);
    running_.clear();
    for (Tween& tween : advancing_) {
        tween.elapsed += frameSeconds;
        // Still waiting. Time beyond the delay is not lost: -0.01 plus a frame of 0.016 starts the
        // tween at 0.006.
        if (tween.elapsed < 0.0) {
            running_.push_back(std::move(tween));
            continue;
        }
        // Ten frames of 0.1 add up to slightly less than 1.0; without the slack a tween of one
        // second would take an eleventh frame.
        const bool ends =
            tween.loop == TweenLoop::None && tween.elapsed + kTimeSlack >= tween.seconds;
        if (ends) {
            // The end value is set directly, so it is exact even when a custom curve does not
            // finish at 1.
            Apply(tween, tween.to);
            if (tween.onComplete)
                completions_.push_back(std::move(tween.onComplete));
            continue;
        }
        Apply(tween, tween.from + Progress(tween) * (tween.to - tween.from));
        running_.push_back(std::move(tween));
    }
    advancing_.clear();
    // By now every tween has its value for this frame and running_ is complete, so a handler may
    // start or stop tweens. Stopping one that also ended in this frame does not hold back its
    // completion.
    for (Done& done : completions_)
        done();
    completions_.clear();
}

}  // namespace platform::ui
