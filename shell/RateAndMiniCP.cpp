/*
 * Counts starts in a routine until the app is rated; the stored mark is read first, and a set one
 * ends the routine before anything is written.
 */
#include "shell/RateAndMiniCP.h"

#include "platform/Counting.h"

namespace shell {

void RateAndMiniCP::Start() {
    routines_.Start("Start", CountStart());
}

void RateAndMiniCP::ratedBtn() {
    rateCount = 1;
    preferences_.SetInt(kRatedKey, 1);
}

platform::Routine RateAndMiniCP::CountStart() {
    rateCount = preferences_.GetInt(kRatedKey);
    gamesPlayed2 = preferences_.GetInt(kStartCountKey);
    if (rateCount != 0)
        co_return;
    gamesPlayed2 = platform::OneMore(gamesPlayed2);
    // With ratePanelShowCount 3, a stored 3 becomes 4 and wraps to 0.
    if (gamesPlayed2 > ratePanelShowCount) {
        // The counter starts again; it is stored a second later.
        gamesPlayed2 = 0;
        co_await platform::WaitSeconds{kResetDelaySeconds};
    }
    preferences_.SetInt(kStartCountKey, gamesPlayed2);
}

}  // namespace shell
