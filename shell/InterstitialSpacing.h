#pragma once

#include <optional>

#include "platform/FrameLoop.h"

namespace shell {

// Spaces interstitial adverts as a phone's advert network caps them: one shows, and later
// requests are declined until the gap has passed on the frame loop's clock.
class InterstitialSpacing {
public:
    static constexpr double kGapSeconds = 120.0;

    explicit InterstitialSpacing(const platform::FrameLoop& loop, double gapSeconds = kGapSeconds)
        : loop_(loop), gapSeconds_(gapSeconds) {}

    // True when an interstitial may show now; the gap then starts again.
    bool Allow();

private:
    const platform::FrameLoop& loop_;
    double gapSeconds_;
    std::optional<double> lastShown_;
};

}  // namespace shell
