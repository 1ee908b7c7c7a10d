#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "themes/backgrounds/ConnectionLine.h"
#include "themes/backgrounds/Spawner.h"

namespace themes::backgrounds {

// Spawns dots and, after every frame, joins each pair of dots nearer than
// `dotLineThreshold1` with a line whose opacity grows as they come closer.
class ConnectionSpawner : public Spawner {
public:
    struct Design {
        float dotLineThreshold1;
        float dotLineThreshold2;
        float lineThickness;
        platform::ui::Color lineColor;
    };

    ConnectionSpawner(BackgroundContext& context, ElementPool::Factory dot, double spawnRate,
                      Design design);

    void AfterUpdate() override;
    void AppendTo(platform::ui::SpriteFrame& frame) const override;

    // Every dot made, in the order made.
    const std::vector<BackgroundElement*>& SpawnedObjs() const { return spawnedObjs_; }
    // The lines shown, by the key "i_j" of the dots' places in SpawnedObjs(), i < j.
    std::map<std::string, const ConnectionLine*> ActiveUiLines() const;
    // Lines made so far, shown or pooled.
    std::size_t LinesMade() const { return lines_.size(); }

protected:
    void SpawnObject() override;

private:
    // The place of the pair (i, j), i < j, in pairLines_.
    static std::size_t PairIndex(std::size_t i, std::size_t j);
    ConnectionLine& TakeLine();
    void ConnectPair(std::size_t i, std::size_t j);

    Design design_;
    std::vector<BackgroundElement*> spawnedObjs_;
    // The line of each pair, or none: pair (i, j) at j * (j - 1) / 2 + i, so the list grows
    // at its end as dots are added.
    std::vector<ConnectionLine*> pairLines_;
    std::vector<std::unique_ptr<ConnectionLine>> lines_;
    std::vector<ConnectionLine*> freeLines_;
};

}  // namespace themes::backgrounds
