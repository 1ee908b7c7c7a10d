/*
 * Runs an endless chain of colour tweens: each phase picks the next colour, waits, blends to it
 * and starts the following phase on completion. lastColor_ carries the choice from one phase to
 * the next. An empty list starts no chain.
 */
#include "themes/backgrounds/PhaseImage.h"

#include <algorithm>

namespace themes::backgrounds {

PhaseImage::PhaseImage(BackgroundContext& context, const Design& design)
    : BackgroundElement(context, platform::ui::SpritePicture::Panel, context.width, context.height),
      design_(design) {}

void PhaseImage::Start() {
    SetOut(true);
    opacity = 1.0f;
    if (design_.colors.empty())
        return;
    const int size = static_cast<int>(design_.colors.size());
    lastColor_ = design_.colors[Random().Integer(0, size)];
    color = lastColor_;
    Phase(design_.startDelay);
}

void PhaseImage::Phase(double delay) {
    const auto& colors = design_.colors;
    // The list without the first entry equal to the last colour: its place is skipped.
    const auto last = std::find(colors.begin(), colors.end(), lastColor_);
    const int skipped = static_cast<int>(last - colors.begin());
    const int choices = static_cast<int>(colors.size()) - (last != colors.end() ? 1 : 0);
    // A list with a single colour leaves nothing to change to, so the chain stops.
    if (choices < 1)
        return;
    int pick = Random().Integer(0, choices);
    // With three colours and the second one last, skipped is 1 and pick is 0 or 1; the 1 becomes
    // 2, which passes over the second.
    if (pick >= skipped)
        ++pick;
    const platform::ui::Color from = color;
    lastColor_ = colors[pick];

    platform::Tweens::Options options;
    options.style = platform::TweenStyle::Custom;
    options.curve = &design_.animationCurve;
    // The wait comes before the blend, and only the first phase adds startDelay to it.
    options.delay = design_.stayDuration + delay;
    options.onComplete = [this] { Phase(0.0); };
    AnimateColor(from, lastColor_, design_.phaseDuration, std::move(options));
}

}  // namespace themes::backgrounds
