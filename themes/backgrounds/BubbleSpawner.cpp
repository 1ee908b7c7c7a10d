/*
 * Spawns bubbles in groups, scattered around one random centre below the area. Each bubble is
 * taken from the pool, placed, and only then told to animate, as BubbleImage::Spawned reads the
 * position.
 */
#include "themes/backgrounds/BubbleSpawner.h"

namespace themes::backgrounds {

BubbleSpawner::BubbleSpawner(BackgroundContext& context, ElementPool::Factory bubble,
                             double spawnRate, Design design)
    : Spawner(context, std::move(bubble), spawnRate), design_(design) {}

void BubbleSpawner::SpawnObject() {
    // The upper bound is excluded: an empty range has no group size.
    if (design_.maxBubbleGroupSize <= design_.minBubbleGroupSize)
        return;
    const int n = Context().random.Integer(design_.minBubbleGroupSize, design_.maxBubbleGroupSize);
    if (n < 1)
        return;
    const float w = Context().width;
    const float h = Context().height;
    const float centreX = Context().random.Range(-w / 2, w / 2);
    // y grows upwards. With height 1920 and a maximum offset of 120 the centre is at -1200, so
    // even the highest bubble centre, at -1080, starts below the bottom edge at -960.
    const float centreY = -h / 2 - 2 * design_.maxBubbleOffset;
    for (int i = 0; i < n; ++i) {
        const float offset =
            Context().random.Range(design_.minBubbleOffset, design_.maxBubbleOffset);
        float dx = 0.0f;
        float dy = 0.0f;
        // The direction has length 1, so offset is the true distance from the group's centre.
        Context().random.Direction(dx, dy);
        BackgroundElement& bubble = SpawnPool().Take().element;
        bubble.x = centreX + dx * offset;
        bubble.y = centreY + dy * offset;
        bubble.Spawned();
    }
}

}  // namespace themes::backgrounds
