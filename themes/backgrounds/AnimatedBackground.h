#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/FrameLoop.h"
#include "platform/Tweens.h"
#include "platform/ui/SpriteCanvas.h"
#include "themes/backgrounds/BackgroundContext.h"
#include "themes/backgrounds/PhaseImage.h"
#include "themes/backgrounds/Spawner.h"

namespace themes::backgrounds {

// One theme's moving background: its colour-phasing panels behind, its spawners in front,
// run every frame after the tweens and shown on a sprite canvas, which decides when the screen
// shows it. It moves for as long as it exists, so it keeps the frame loop wanting frames;
// destroying it ends every element and empties the canvas.
class AnimatedBackground {
public:
    // Runs after the tweens of the frame, so it shows where they left everything.
    static constexpr int kUpdateOrder = 100;

    AnimatedBackground(std::string name, platform::FrameLoop& loop, platform::Tweens& tweens,
                       BackgroundRandom& random, platform::ui::SpriteCanvas& canvas);
    AnimatedBackground(const AnimatedBackground&) = delete;
    AnimatedBackground& operator=(const AnimatedBackground&) = delete;
    ~AnimatedBackground();

    BackgroundContext& Context() { return context_; }
    PhaseImage& AddPanel(const PhaseImage::Design& design);
    Spawner& AddSpawner(std::unique_ptr<Spawner> spawner);

    // Starts the panels and the frames.
    void Start();
    // One frame: the spawners, the steps after them, and the drawing.
    void Frame(double frameSeconds);

    const std::string& Name() const { return name_; }
    const std::vector<std::unique_ptr<Spawner>>& Spawners() const { return spawners_; }
    // What the last frame showed.
    const platform::ui::SpriteFrame& Shown() const { return frame_; }

private:
    std::string name_;
    platform::FrameLoop& loop_;
    platform::ui::SpriteCanvas& canvas_;
    BackgroundContext context_;
    std::vector<std::unique_ptr<PhaseImage>> panels_;
    std::vector<std::unique_ptr<Spawner>> spawners_;
    platform::ui::SpriteFrame frame_;
    platform::UpdateHandle update_ = 0;
};

}  // namespace themes::backgrounds
