/*
 * Evaluates a curve by linear interpolation between neighbouring keys. Both constructors leave at
 * least one key, which lets Evaluate read the first and last unchecked.
 */
#include "platform/ui/Curve.h"

#include <algorithm>
#include <utility>

namespace platform::ui {

Curve::Curve() : keys_{{0.0f, 0.0f}, {1.0f, 1.0f}} {}

Curve::Curve(std::vector<Key> keys) : keys_(std::move(keys)) {
    if (keys_.empty())
        keys_ = {{0.0f, 0.0f}, {1.0f, 1.0f}};
}

Curve Curve::Smooth() {
    constexpr int kSteps = 8;
    std::vector<Key> keys;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        // At t = 0.25 the value is 0.0625 * 2.5 = 0.15625.
        keys.push_back({t, t * t * (3.0f - 2.0f * t)});
    }
    return Curve(std::move(keys));
}

float Curve::Evaluate(float time) const {
    if (time <= keys_.front().time)
        return keys_.front().value;
    if (time >= keys_.back().time)
        return keys_.back().value;
    // For a time strictly between the first and last key, the search finds a key that has one
    // before it. Of keys sharing a time, the last becomes `a`.
    const auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                        [](float t, const Key& key) { return t < key.time; });
    const Key& a = *(after - 1);
    const Key& b = *after;
    const float span = b.time - a.time;
    if (span <= 0.0f)
        return b.value;
    return a.value + (time - a.time) / span * (b.value - a.value);
}

}  // namespace platform::ui
