#pragma once

#include "themes/backgrounds/Spawner.h"

namespace themes::backgrounds {

// Spawns bubbles in groups, gathered round a point below the bottom edge.
class BubbleSpawner : public Spawner {
public:
    struct Design {
        int minBubbleGroupSize;
        int maxBubbleGroupSize;  // never reached: the group size is below it
        float minBubbleOffset;
        float maxBubbleOffset;
    };

    BubbleSpawner(BackgroundContext& context, ElementPool::Factory bubble, double spawnRate,
                  Design design);

protected:
    void SpawnObject() override;

private:
    Design design_;
};

}  // namespace themes::backgrounds
