/*
 * Ties one background to the frame loop: Start registers Frame, which steps the spawners, rebuilds
 * the sprite list from scratch and hands it to the canvas. Panels and spawners share context_, so
 * its size is refreshed before anything steps. Only Start starts panels, so they must be added
 * before it.
 */
#include "themes/backgrounds/AnimatedBackground.h"

namespace themes::backgrounds {

AnimatedBackground::AnimatedBackground(std::string name, platform::FrameLoop& loop,
                                       platform::Tweens& tweens, BackgroundRandom& random,
                                       platform::ui::SpriteCanvas& canvas)
    : name_(std::move(name)),
      loop_(loop),
      canvas_(canvas),
      context_{tweens, random, canvas.Width(), canvas.Height()} {}

// The update goes first, as its callback captures this; the emptied frame is then shown so that
// the canvas keeps no sprites of the destroyed elements.
AnimatedBackground::~AnimatedBackground() {
    loop_.RemoveUpdate(update_);
    spawners_.clear();
    panels_.clear();
    frame_.Clear();
    canvas_.Show(frame_);
}

PhaseImage& AnimatedBackground::AddPanel(const PhaseImage::Design& design) {
    panels_.push_back(std::make_unique<PhaseImage>(context_, design));
    return *panels_.back();
}

Spawner& AnimatedBackground::AddSpawner(std::unique_ptr<Spawner> spawner) {
    spawners_.push_back(std::move(spawner));
    return *spawners_.back();
}

void AnimatedBackground::Start() {
    for (auto& panel : panels_)
        panel->Start();
    update_ = loop_.AddUpdate([this](double seconds) { Frame(seconds); }, kUpdateOrder,
                              [] { return true; });
    loop_.Wake();
}

void AnimatedBackground::Frame(double frameSeconds) {
    context_.width = canvas_.Width();
    context_.height = canvas_.Height();
    for (auto& spawner : spawners_)
        spawner->Update(frameSeconds);
    // A second pass, so that each AfterUpdate finds all spawners already updated for this frame.
    for (auto& spawner : spawners_)
        spawner->AfterUpdate();

    frame_.Clear();
    for (const auto& panel : panels_) {
        panel->width = context_.width;
        panel->height = context_.height;
        panel->AppendTo(frame_);
    }
    for (const auto& spawner : spawners_)
        spawner->AppendTo(frame_);
    canvas_.Show(frame_);
}

}  // namespace themes::backgrounds
