#include "themes/backgrounds/AnimatedBackground.h"

#include <algorithm>

namespace {
// Frame durations add up with rounding errors; a draw due within this is due now.
constexpr double kTimeSlack = 1e-9;
}  // namespace

AnimatedBackground::AnimatedBackground(std::string name, platform::FrameLoop& loop,
                                       platform::Tweens& tweens, BackgroundRandom& random,
                                       platform::ui::SpriteCanvas& canvas, double drawsPerSecond)
    : name_(std::move(name)),
      loop_(loop),
      canvas_(canvas),
      context_{tweens, random, canvas.Width(), canvas.Height()},
      drawInterval_(drawsPerSecond > 0.0 ? 1.0 / drawsPerSecond : 0.0),
      sinceDrawn_(drawInterval_) {}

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
    for (auto& spawner : spawners_)
        spawner->AfterUpdate();
    if (DrawDue(frameSeconds))
        Draw();
}

bool AnimatedBackground::DrawDue(double frameSeconds) {
    sinceDrawn_ += frameSeconds;
    if (sinceDrawn_ + kTimeSlack < drawInterval_)
        return false;
    // The time past the interval counts towards the next draw, so that frames that do not
    // divide the interval still give the rate on average; a stall is not made up for.
    sinceDrawn_ = std::min(sinceDrawn_ - drawInterval_, drawInterval_);
    return true;
}

void AnimatedBackground::Draw() {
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
