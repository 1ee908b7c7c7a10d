#pragma once

#include <vector>

#include "platform/ui/Curve.h"
#include "themes/backgrounds/BackgroundElement.h"

namespace themes::backgrounds {

// A panel filling the area that changes its colour for ever: it stays on one colour, then
// blends into another of its list, never the same one twice in a row.
class PhaseImage : public BackgroundElement {
public:
    struct Design {
        std::vector<platform::ui::Color> colors;
        float startDelay;
        float phaseDuration;
        float stayDuration;
        platform::ui::Curve animationCurve;
    };

    PhaseImage(BackgroundContext& context, const Design& design);

    // Takes a first colour and starts the phases.
    void Start();

    const platform::ui::Color& LastColor() const { return lastColor_; }

private:
    void Phase(double delay);

    const Design& design_;
    platform::ui::Color lastColor_;
};

}  // namespace themes::backgrounds
