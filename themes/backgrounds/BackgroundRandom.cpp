/*
 * Draws all values from one seeded engine, so repeating a run takes the same calls in the same
 * order, not just the same seed.
 */
#include "themes/backgrounds/BackgroundRandom.h"

#include <cmath>

namespace themes::backgrounds {

void BackgroundRandom::Seed(std::uint32_t seed) {
    seed_ = seed;
    engine_.seed(seed);
}

float BackgroundRandom::Range(float a, float b) {
    // The engine's own draw, scaled: the same numbers on every standard library.
    const double unit = static_cast<double>(engine_()) / static_cast<double>(std::mt19937::max());
    return static_cast<float>(a + (b - a) * unit);
}

int BackgroundRandom::Integer(int a, int b) {
    // An empty range returns without a draw and so leaves the sequence where it was.
    if (b <= a)
        return a;
    const auto span = static_cast<std::uint32_t>(b - a);
    // Integer(2, 6) has a span of 4: a draw of 7 leaves 3 and gives 5.
    return a + static_cast<int>(engine_() % span);
}

void BackgroundRandom::Direction(float& x, float& y) {
    const float dx = Range(-1.0f, 1.0f);
    const float dy = Range(-1.0f, 1.0f);
    const float length = std::sqrt(dx * dx + dy * dy);
    // The zero vector would divide by zero below; (0.3, 0.4), of length 0.5, becomes (0.6, 0.8).
    if (length <= 0.0f) {
        x = 1.0f;
        y = 0.0f;
        return;
    }
    x = dx / length;
    y = dy / length;
}

}  // namespace themes::backgrounds
