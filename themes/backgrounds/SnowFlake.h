#pragma once

#include "platform/ui/Curve.h"
#include "themes/backgrounds/BackgroundElement.h"

namespace themes::backgrounds {

// A snowflake that falls from above the top edge, swaying; large flakes fall faster and sway
// wider.
class SnowFlake : public BackgroundElement {
public:
    struct Design {
        platform::ui::Color color;
        float minSize;
        float maxSize;
        float minDuration;
        float maxDuration;
        float minSwayAmount;
        float maxSwayAmount;
        float minSwayDuration;
        float maxSwayDuration;
        platform::ui::Curve swayAnimCurve;
    };

    SnowFlake(BackgroundContext& context, const Design& design);

    void Spawned() override;

private:
    const Design& design_;
};

}  // namespace themes::backgrounds
