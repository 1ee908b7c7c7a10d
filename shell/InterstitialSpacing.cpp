/*
 * Grants a request and restarts the gap in one step; refusals leave it running.
 */
#include "shell/InterstitialSpacing.h"

namespace shell {

bool InterstitialSpacing::Allow() {
    const double now = loop_.Now();
    if (lastShown_ && now - *lastShown_ < gapSeconds_)
        return false;
    lastShown_ = now;
    return true;
}

}  // namespace shell
