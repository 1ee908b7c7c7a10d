#include "recording/TakeAlignment.h"

#include <algorithm>
#include <cmath>

namespace recording {

namespace {

// Far beyond any take, and well inside what a 64-bit frame count holds: a clock gone wrong
// gives a lead that drops the whole take or is bounded by the silence allowed, never overflows.
constexpr double kFarthestLead = 1e15;

}  // namespace

std::optional<std::int64_t> TakeAlignment::Lead(std::optional<double> songAtSpeaker,
                                                std::optional<double> captureStart, int rate) {
    if (!songAtSpeaker || !captureStart)
        return std::nullopt;
    const double frames = (*songAtSpeaker - *captureStart) * rate;
    if (!std::isfinite(frames))
        return std::nullopt;
    return std::llround(std::clamp(frames, -kFarthestLead, kFarthestLead));
}

TakeAlignment::Cut TakeAlignment::For(std::int64_t lead, std::int64_t captured,
                                      std::int64_t maxSilence) {
    if (lead >= 0)
        return {0, std::min(lead, captured)};
    return {std::min(-lead, maxSilence), 0};
}

}  // namespace recording
