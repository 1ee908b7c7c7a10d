#pragma once

#include <memory>
#include <vector>

#include "themes/backgrounds/BackgroundElement.h"

namespace themes::backgrounds {

// A slanted bar that glides along a lane across the area, from the left edge rightwards or
// from the right edge leftwards. Each lane carries one bar at a time: a bar that finds every
// lane of its side taken goes back to the pool at once.
class PhaseCircleImage : public BackgroundElement {
public:
    struct Design {
        platform::ui::Color color;
        float height;  // the bar's thickness, kept
        float minWidth;
        float maxWidth;
        float minSpeed;
        float maxSpeed;
        float spacing;
        float leftYOffset;
    };

    // The free lanes of either side, shared by the bars of one spawner.
    struct Shared {
        bool built = false;
        std::vector<float> startingRightYs;
        std::vector<float> startingLeftYs;
    };

    PhaseCircleImage(BackgroundContext& context, const Design& design,
                     std::shared_ptr<Shared> shared);
    ~PhaseCircleImage() override;

    void Spawned() override;
    void Step(double frameSeconds) override;

    bool IsMoving() const { return isMoving_; }
    bool IsLeft() const { return isLeft_; }
    // The centre of the bar's trailing end, in the parent's coordinates.
    void EndMarker(float& px, float& py) const;

private:
    void BuildLanes();
    std::vector<float>& Lanes() const;
    void Stop();

    const Design& design_;
    std::shared_ptr<Shared> shared_;
    bool isMoving_ = false;
    bool isLeft_ = false;
    float startY_ = 0.0f;
    float speed_ = 0.0f;
};

}  // namespace themes::backgrounds
