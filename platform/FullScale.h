#pragma once

#include <algorithm>

namespace platform {

// A sample as the speaker gets it: a song and a voice together can add up past full scale,
// which is held at full scale, and a sample that is no number is silence. The output stream
// and the exported files clip by this one rule.
inline float ClipToFullScale(float sample) {
    return sample == sample ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
}

}  // namespace platform
