#pragma once

#include "platform/ui/Curve.h"
#include "themes/backgrounds/BackgroundElement.h"

namespace themes::backgrounds {

// A bubble that rises from where its spawner put it to above the top edge, swaying from side
// to side; small bubbles rise slowly, large ones fast.
class BubbleImage : public BackgroundElement {
public:
    struct Design {
        platform::ui::Color color;
        float minSize;
        float maxSize;
        float minDuration;
        float maxDuration;
        platform::ui::Curve floatAnimCurve;
        platform::ui::Curve swayAnimCurve;
    };

    static constexpr double kSwaySeconds = 2.0;

    BubbleImage(BackgroundContext& context, const Design& design);

    void Spawned() override;

private:
    const Design& design_;
};

}  // namespace themes::backgrounds
