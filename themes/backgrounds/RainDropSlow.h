#pragma once

#include <memory>
#include <vector>

#include "themes/backgrounds/BackgroundElement.h"
#include "themes/backgrounds/ElementPool.h"

namespace themes::backgrounds {

// A big rain drop that runs down the area, shrinking as it leaves a trail of small drops
// behind, left and right in turn; once it has shrunk to its smallest it stops where it is.
// It goes back to its pool when its fall is over and its last trail drop has faded.
class RainDropSlow : public BackgroundElement {
public:
    struct Design {
        platform::ui::Color color;
        float minSize;
        float maxSize;
        float minDuration;
        float maxDuration;
        float shrinkRate;  // units per second, in width and height
        float minShrinkSize;
        float rainDropStayDuration;
        float rainDropFadeDuration;
        float rainDropSpacing;  // seconds between trail drops
        float rainDropScaleDown;
        float rainDropOffset;
        platform::ui::Color rainDropColor;  // the trail drop template's colour
    };

    // The trail drops every slow drop of one spawner shares, made at the first spawn.
    struct Shared {
        std::unique_ptr<ElementPool> rainDropPool;
    };

    RainDropSlow(BackgroundContext& context, const Design& design, std::shared_ptr<Shared> shared);
    ~RainDropSlow() override;

    void Spawned() override;
    void Step(double frameSeconds) override;
    // Its trail under the drop.
    void AppendTo(platform::ui::SpriteFrame& frame) const override;

    bool StartDropping() const { return startDropping_; }
    bool WaitForDrops() const { return waitForDrops_; }
    const std::vector<BackgroundElement*>& ActiveDrops() const { return activeDrops_; }

private:
    void MakeTrailPool();
    void LeaveTrailDrop();
    void TrailDropFaded(BackgroundElement& drop);

    const Design& design_;
    std::shared_ptr<Shared> shared_;
    std::vector<BackgroundElement*> activeDrops_;
    bool startDropping_ = false;
    bool waitForDrops_ = false;
    double nextDropTimer_ = 0.0;
    bool nextDropDir_ = false;
};

}  // namespace themes::backgrounds
