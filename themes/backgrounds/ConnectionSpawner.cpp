/*
 * Keeps a flat table with one slot for each pair of dots and refreshes all of it after each
 * update. A slot holds a line while its two dots are near each other and is null otherwise. Lines
 * that are dropped go to a free list and are taken from there before new ones are made, while
 * drawing only reads the table.
 */
#include "themes/backgrounds/ConnectionSpawner.h"

#include <algorithm>
#include <cmath>

namespace themes::backgrounds {

ConnectionSpawner::ConnectionSpawner(BackgroundContext& context, ElementPool::Factory dot,
                                     double spawnRate, Design design)
    : Spawner(context, std::move(dot), spawnRate), design_(design) {}

void ConnectionSpawner::SpawnObject() {
    const auto taken = SpawnPool().Take();
    taken.element.Spawned();
    // A reused dot already has its place in spawnedObjs_, so only a new one is added. The table
    // then grows to n * (n - 1) / 2 slots: 0 for one dot, 1 for two, 3 for three. Existing pairs
    // keep their slots.
    if (taken.created) {
        spawnedObjs_.push_back(&taken.element);
        pairLines_.resize(PairIndex(0, spawnedObjs_.size()), nullptr);
    }
}

// Needs i < j. The pairs (0,1), (0,2), (1,2), (0,3) get 0, 1, 2, 3.
std::size_t ConnectionSpawner::PairIndex(std::size_t i, std::size_t j) {
    return j * (j - 1) / 2 + i;
}

// Dots are not removed from spawnedObjs_, so pooled ones are visited too; a dot's own opacity
// scales its lines.
void ConnectionSpawner::AfterUpdate() {
    const std::size_t n = spawnedObjs_.size();
    for (std::size_t j = 1; j < n; ++j) {
        for (std::size_t i = 0; i < j; ++i)
            ConnectPair(i, j);
    }
}

void ConnectionSpawner::ConnectPair(std::size_t i, std::size_t j) {
    const BackgroundElement& a = *spawnedObjs_[i];
    const BackgroundElement& b = *spawnedObjs_[j];
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float t1 = design_.dotLineThreshold1;
    // A reference to the slot itself, so the assignments below change the table.
    ConnectionLine*& line = pairLines_[PairIndex(i, j)];
    // Squared distances first: most pairs are far apart.
    const float squared = dx * dx + dy * dy;
    if (squared < t1 * t1) {
        if (line == nullptr)
            line = &TakeLine();
        const float d = std::sqrt(squared);
        // With thresholds 100 and 50, a distance of 75 gives 25 / 50 = 0.5 before the dots'
        // opacities. Nearer than the second threshold it can exceed 1, which AppendTo caps.
        line->opacity = (t1 - d) / (t1 - design_.dotLineThreshold2) * a.opacity * b.opacity;
        line->points = {{{a.x, a.y}, {b.x, b.y}}};
    } else if (line != nullptr) {
        line->opacity = 0.0f;
        freeLines_.push_back(line);
        line = nullptr;
    }
}

ConnectionLine& ConnectionSpawner::TakeLine() {
    if (freeLines_.empty()) {
        lines_.push_back(std::make_unique<ConnectionLine>());
        // Room for every line made, so that handing one back in ConnectPair need not allocate.
        freeLines_.reserve(lines_.size());
        return *lines_.back();
    }
    ConnectionLine* line = freeLines_.back();
    freeLines_.pop_back();
    return *line;
}

std::map<std::string, const ConnectionLine*> ConnectionSpawner::ActiveUiLines() const {
    std::map<std::string, const ConnectionLine*> active;
    for (std::size_t j = 1; j < spawnedObjs_.size(); ++j) {
        for (std::size_t i = 0; i < j; ++i) {
            if (const ConnectionLine* line = pairLines_[PairIndex(i, j)])
                active[std::to_string(i) + "_" + std::to_string(j)] = line;
        }
    }
    return active;
}

void ConnectionSpawner::AppendTo(platform::ui::SpriteFrame& frame) const {
    for (const ConnectionLine* line : pairLines_) {
        if (line == nullptr || line->opacity <= 0.0f)
            continue;
        platform::ui::Color color = design_.lineColor;
        color.a *= std::min(line->opacity, 1.0f);
        frame.lines.push_back({line->points[0].x, line->points[0].y, line->points[1].x,
                               line->points[1].y, design_.lineThickness, color});
    }
    Spawner::AppendTo(frame);
}

}  // namespace themes::backgrounds
