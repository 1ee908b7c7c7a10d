#pragma once

#include <vector>

#include "platform/FrameLoop.h"
#include "platform/Tweens.h"

namespace platform::ui {

// Tweens advanced by the frame loop, a frame's duration at a time. A tween started during a
// frame first moves on the next one. Once its lists have grown to the most tweens that ran at
// once, a frame allocates nothing.
class FrameTweens : public Tweens {
public:
    explicit FrameTweens(FrameLoop& loop);
    FrameTweens(const FrameTweens&) = delete;
    FrameTweens& operator=(const FrameTweens&) = delete;
    ~FrameTweens() override;

    void Scale(Element& target, float to, double seconds, Done onComplete = {}) override;
    void Fill(Image& target, float to, double seconds, Done onComplete = {}) override;
    void Fade(Image& target, float to, double seconds, Done onComplete = {}) override;
    void Property(Tweenable& target, TweenProperty property, float from, float to, double seconds,
                  Options options = {}) override;
    void StopAll(const Tweenable& target) override;

    // True while any tween of the element's properties runs.
    bool IsTweening(const Element& target) const;
    std::size_t Running() const { return running_.size(); }

private:
    enum class ElementProperty { Scale, Fill, Opacity };
    struct Tween {
        const void* target;
        int property;
        // Either a drawn thing's property or an element's setter.
        Tweenable* tweenable;
        std::function<void(float)> apply;
        float from;
        float to;
        double seconds;
        double elapsed;
        TweenLoop loop;
        TweenStyle style;
        const Curve* curve;
        Done onComplete;
    };

    void StartElementTween(const Element& target, ElementProperty property,
                           std::function<void(float)> apply, float from, float to, double seconds,
                           Done onComplete);
    void Start(Tween tween);
    void Advance(double frameSeconds);
    // Where the tween stands, 0 to 1 along its style, after `elapsed` seconds of its run.
    static float Progress(const Tween& tween);
    static void Apply(Tween& tween, float value);

    FrameLoop& loop_;
    UpdateHandle update_ = 0;
    std::vector<Tween> running_;
    std::vector<Tween> advancing_;
    std::vector<Done> completions_;
};

}  // namespace platform::ui
