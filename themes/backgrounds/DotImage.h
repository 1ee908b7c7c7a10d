#pragma once

#include "themes/backgrounds/BackgroundElement.h"

namespace themes::backgrounds {

// A dot that crosses the area in a straight line from a point on one edge to a point on
// another, at a steady speed, fading in as it sets off and out as it arrives.
class DotImage : public BackgroundElement {
public:
    enum Edge { Top = 0, Bottom = 1, Left = 2, Right = 3 };

    struct Design {
        float size;
        platform::ui::Color color;
        float speed;  // units per second
        float fadeDuration;
    };

    DotImage(BackgroundContext& context, const Design& design);

    void Spawned() override;

    Edge StartEdge() const { return startEdge_; }
    Edge EndEdge() const { return endEdge_; }
    float TargetX() const { return targetX_; }
    float TargetY() const { return targetY_; }

private:
    void PointOn(Edge edge, float& px, float& py);

    const Design& design_;
    Edge startEdge_ = Top;
    Edge endEdge_ = Bottom;
    float targetX_ = 0.0f;
    float targetY_ = 0.0f;
};

}  // namespace themes::backgrounds
