#pragma once

#include <vector>

#include "platform/ui/Curve.h"
#include "themes/backgrounds/BackgroundElement.h"
#include "themes/backgrounds/SizedPicture.h"

namespace themes::backgrounds {

// A leaf that falls from above the top edge to below the bottom one, drifting sideways and
// rocking; small leaves fall and rock slower.
class LeafImage : public BackgroundElement {
public:
    struct Design {
        std::vector<platform::ui::Color> colors;
        std::vector<SizedPicture> leafSprites;
        float minScale;
        float maxScale;
        float rotationAmount;  // degrees
        float rotationDuration;
        platform::ui::Curve rotationAnimCurve;
        float fallDuration;
        float fallOffset;
    };

    LeafImage(BackgroundContext& context, const Design& design);

    void Spawned() override;
    void AppendTo(platform::ui::SpriteFrame& frame) const override;

private:
    const Design& design_;
    // The picture's own tilt, under the rocking.
    float tilt_ = 0.0f;
};

}  // namespace themes::backgrounds
