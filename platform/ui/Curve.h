#pragma once

#include <vector>

namespace platform::ui {

// A design-time easing curve: keys of (time, value) with time from 0 to 1, joined by straight
// segments; before the first key and after the last the curve holds their values.
class Curve {
public:
    struct Key {
        float time;
        float value;
    };

    // The straight line from (0, 0) to (1, 1).
    Curve();
    // Keys in ascending time; an empty list gives the straight line.
    explicit Curve(std::vector<Key> keys);

    // A slow start and a slow end, sampled from the smooth step.
    static Curve Smooth();

    float Evaluate(float time) const;

private:
    std::vector<Key> keys_;
};

}  // namespace platform::ui
