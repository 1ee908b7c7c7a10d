#pragma once

#include <vector>

#include "themes/backgrounds/BackgroundElement.h"
#include "themes/backgrounds/SizedPicture.h"

namespace themes::backgrounds {

// A cloud that appears anywhere and drifts out past the left edge, fading in and out.
class CloudImage : public BackgroundElement {
public:
    struct Design {
        platform::ui::Color color;
        std::vector<SizedPicture> cloudSprites;
        float minDuration;
        float maxDuration;
    };

    CloudImage(BackgroundContext& context, const Design& design);

    void Spawned() override;

private:
    const Design& design_;
};

}  // namespace themes::backgrounds
