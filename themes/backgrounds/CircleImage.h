#pragma once

#include "themes/backgrounds/BackgroundElement.h"

namespace themes::backgrounds {

// A soft circle that appears anywhere, drifts in a random direction while its colour shifts
// between two blends of its colours, and fades away.
class CircleImage : public BackgroundElement {
public:
    struct Design {
        platform::ui::Color color1;
        platform::ui::Color color2;
        float sizeRange[2];
        float speedRange[2];
        float durationRange[2];
    };

    CircleImage(BackgroundContext& context, const Design& design);

    void Spawned() override;

private:
    platform::ui::Color PickColor();

    const Design& design_;
};

}  // namespace themes::backgrounds
