#pragma once

#include "themes/backgrounds/BackgroundElement.h"

namespace themes::backgrounds {

// A star that appears anywhere, grows as it fades in, then narrows as it fades out.
class StarImage : public BackgroundElement {
public:
    struct Design {
        platform::ui::Color color;
        float minSize;
        float maxSize;
        float minDuration;
        float maxDuration;
    };

    StarImage(BackgroundContext& context, const Design& design);

    void Spawned() override;

private:
    const Design& design_;
    float duration_ = 0.0f;
};

}  // namespace themes::backgrounds
