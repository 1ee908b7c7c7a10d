#pragma once

#include <vector>

#include "platform/FrameLoop.h"
#include "platform/Tweens.h"

namespace platform::ui {

// Tweens advanced by the frame loop, linearly, a frame's duration at a time. A tween started
// during a frame first moves on the next one.
class FrameTweens : public Tweens {
public:
    explicit FrameTweens(FrameLoop& loop);
    FrameTweens(const FrameTweens&) = delete;
    FrameTweens& operator=(const FrameTweens&) = delete;
    ~FrameTweens() override;

    void Scale(Element& target, float to, double seconds, Done onComplete = {}) override;
    void Fill(Image& target, float to, double seconds, Done onComplete = {}) override;
    void Fade(Image& target, float to, double seconds, Done onComplete = {}) override;

    // True while any tween of the element's properties runs.
    bool IsTweening(const Element& target) const;

private:
    enum class Property { Scale, Fill, Opacity };
    struct Tween {
        const Element* target;
        Property property;
        std::function<void(float)> apply;
        float from;
        float to;
        double seconds;
        double elapsed = 0.0;
        Done onComplete;
    };

    void Start(Tween tween);
    void Advance(double frameSeconds);

    FrameLoop& loop_;
    UpdateHandle update_ = 0;
    std::vector<Tween> running_;
};

}  // namespace platform::ui
