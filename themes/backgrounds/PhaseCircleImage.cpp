/*
 * Bars of one spawner share two lists of free lanes, one for each side. A spawn removes a random
 * lane from its side's list, and the bar holds it while it moves. The lane goes back when the bar
 * has left the area or is destroyed in motion, so the lists and the moving bars together account
 * for each lane.
 */
#include "themes/backgrounds/PhaseCircleImage.h"

#include <cmath>
#include <numbers>

namespace themes::backgrounds {

PhaseCircleImage::PhaseCircleImage(BackgroundContext& context, const Design& design,
                                   std::shared_ptr<Shared> shared)
    : BackgroundElement(context, platform::ui::SpritePicture::Bar, 0.0f, design.height),
      design_(design),
      shared_(std::move(shared)) {
    color = design.color;
}

// The shared lists can outlive this bar, so a lane still held is returned here.
PhaseCircleImage::~PhaseCircleImage() {
    if (isMoving_)
        Lanes().push_back(startY_);
}

void PhaseCircleImage::BuildLanes() {
    const float top = AreaHeight() / 2;
    for (int side = 0; side < 2; ++side) {
        std::vector<float>& lanes = side == 0 ? shared_->startingRightYs : shared_->startingLeftYs;
        const float offset = side == 0 ? 0.0f : design_.leftYOffset;
        // Without spacing every lane would be the first one.
        for (int i = 0; design_.spacing > 0.0f || i == 0; ++i) {
            // On the right side, with spacing 100 and top 500, the values are 0, 200 and 400,
            // giving the lanes 0, -200, 200, -400 and 400; 600 ends the loop.
            const float yi = 2 * design_.spacing * static_cast<float>(i) - offset;
            if (yi > top)
                break;
            if (i > 0)
                lanes.push_back(-yi);
            lanes.push_back(yi);
        }
    }
    // An empty list can also mean that every lane is taken, so a flag records the building.
    shared_->built = true;
}

std::vector<float>& PhaseCircleImage::Lanes() const {
    return isLeft_ ? shared_->startingLeftYs : shared_->startingRightYs;
}

void PhaseCircleImage::Spawned() {
    StopAnimations();
    if (!shared_->built)
        BuildLanes();
    width = Random().Range(design_.minWidth, design_.maxWidth);
    // Must be set before Lanes(), which picks the list by it.
    isLeft_ = Random().Integer(0, 2) == 0;
    rotation = isLeft_ ? 135.0f : -45.0f;
    opacity = 1.0f;

    std::vector<float>& lanes = Lanes();
    if (lanes.empty()) {
        Die();
        return;
    }
    const int lane = Random().Integer(0, static_cast<int>(lanes.size()));
    startY_ = lanes[lane];
    lanes.erase(lanes.begin() + lane);

    x = isLeft_ ? -AreaWidth() / 2 : AreaWidth() / 2;
    y = startY_;
    speed_ = Random().Range(design_.minSpeed, design_.maxSpeed);
    // Step subtracts the speed, so a negative one moves the bar to the right.
    if (isLeft_)
        speed_ = -speed_;
    isMoving_ = true;
}

void PhaseCircleImage::EndMarker(float& px, float& py) const {
    // For a left bar 135 degrees points up and to the left: a width of 100 at scale 1 puts the
    // marker about 35 left of the centre and 35 above it.
    const float radians = rotation * std::numbers::pi_v<float> / 180.0f;
    px = x + std::cos(radians) * width * scaleX / 2;
    py = y + std::sin(radians) * width * scaleX / 2;
}

void PhaseCircleImage::Step(double frameSeconds) {
    if (!isMoving_)
        return;
    x -= static_cast<float>(speed_ * frameSeconds);
    float mx = 0.0f;
    float my = 0.0f;
    EndMarker(mx, my);
    const float halfW = AreaWidth() / 2;
    const float halfH = AreaHeight() / 2;
    // Tests the trailing end, so the bar is not removed while part of it is still crossing the far
    // edge.
    const bool gone = isLeft_ ? (mx > halfW || my < -halfH) : (mx < -halfW || my > halfH);
    if (gone)
        Stop();
}

void PhaseCircleImage::Stop() {
    // Cleared so that the destructor does not return the same lane a second time.
    isMoving_ = false;
    Lanes().push_back(startY_);
    Die();
}

}  // namespace themes::backgrounds
