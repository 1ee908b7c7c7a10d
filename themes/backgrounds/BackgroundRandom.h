#pragma once

#include <cstdint>
#include <random>

namespace themes::backgrounds {

// The random source of the animated backgrounds; a seed makes a run repeat exactly.
class BackgroundRandom {
public:
    explicit BackgroundRandom(std::uint32_t seed = 1) { Seed(seed); }

    void Seed(std::uint32_t seed);
    std::uint32_t CurrentSeed() const { return seed_; }

    // A uniform float in [a, b].
    float Range(float a, float b);
    // A uniform integer in [a, b): may equal a, never b; a when the range is empty.
    int Integer(int a, int b);
    // The unit vector of (random in [-1, 1], random in [-1, 1]); (1, 0) for the zero vector.
    void Direction(float& x, float& y);

private:
    std::uint32_t seed_ = 1;
    std::mt19937 engine_;
};

}  // namespace themes::backgrounds
