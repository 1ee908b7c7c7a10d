#pragma once

#include <cstdint>
#include <vector>

#include "platform/CaptureClip.h"

// The samples a clip has captured so far, in one piece.
inline std::vector<float> CapturedSamples(const platform::CaptureClip& clip) {
    std::vector<float> samples;
    for (const auto part : clip.Parts(0, clip.WritePosition()))
        samples.insert(samples.end(), part.begin(), part.end());
    return samples;
}
