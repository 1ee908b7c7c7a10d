#pragma once

#include "themes/backgrounds/BackgroundElement.h"

namespace themes::backgrounds {

// A streak of rain that falls from the top edge to the bottom one.
class RainDropFast : public BackgroundElement {
public:
    struct Design {
        platform::ui::Color color;
        float width;  // the picture's own size
        float height;
        float minDuration;
        float maxDuration;
        float minScale;
        float maxScale;
    };

    RainDropFast(BackgroundContext& context, const Design& design);

    void Spawned() override;

private:
    const Design& design_;
};

}  // namespace themes::backgrounds
