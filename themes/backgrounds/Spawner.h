#pragma once

#include "platform/ui/SpriteFrame.h"
#include "themes/backgrounds/BackgroundContext.h"
#include "themes/backgrounds/ElementPool.h"

namespace themes::backgrounds {

// Spawns an element from its pool every `spawnRate` seconds, the first in its first frame,
// inside the background's area, and runs the per-frame steps of the elements out of the pool.
class Spawner {
public:
    Spawner(BackgroundContext& context, ElementPool::Factory spawnObjectPrefab, double spawnRate);
    Spawner(const Spawner&) = delete;
    Spawner& operator=(const Spawner&) = delete;
    virtual ~Spawner() = default;

    void Update(double frameSeconds);
    // Runs after every frame's updates and tweens.
    virtual void AfterUpdate() {}
    // Adds what the spawner's elements show, in the order they were made.
    virtual void AppendTo(platform::ui::SpriteFrame& frame) const;

    const ElementPool& Pool() const { return pool_; }

protected:
    // Takes an element from the pool and starts it.
    virtual void SpawnObject();
    ElementPool& SpawnPool() { return pool_; }
    BackgroundContext& Context() const { return context_; }

private:
    BackgroundContext& context_;
    ElementPool pool_;
    double spawnRate_;
    double timer_ = 0.0;
};

}  // namespace themes::backgrounds
