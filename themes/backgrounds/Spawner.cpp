#include "themes/backgrounds/Spawner.h"

namespace themes::backgrounds {

Spawner::Spawner(BackgroundContext& context, ElementPool::Factory spawnObjectPrefab,
                 double spawnRate)
    : context_(context), pool_(std::move(spawnObjectPrefab)), spawnRate_(spawnRate) {}

void Spawner::Update(double frameSeconds) {
    timer_ -= frameSeconds;
    if (timer_ <= 0.0) {
        SpawnObject();
        // Setting the timer afresh allows one spawn per update at most: a long frame delays spawns
        // but causes no burst.
        timer_ = spawnRate_;
    }
    // By index: a step may spawn into another pool, never into this one.
    const auto& elements = pool_.Elements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (!elements[i]->InPool())
            elements[i]->Step(frameSeconds);
    }
}

void Spawner::AppendTo(platform::ui::SpriteFrame& frame) const {
    for (const auto& element : pool_.Elements())
        element->AppendTo(frame);
}

void Spawner::SpawnObject() {
    pool_.Take().element.Spawned();
}

}  // namespace themes::backgrounds
