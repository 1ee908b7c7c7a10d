/*
 * Counts back key releases; the first starts a routine that clears the count, and a second before
 * that quits.
 */
#include "browse/QuitGame.h"

namespace browse {

namespace {
constexpr const char* kReset = "reset";
}

void QuitGame::BackKeyReleased() {
    ++exitCount;
    // A wait already running is kept, so the window is not extended.
    if (!routines_.IsRunning(kReset))
        routines_.Start(kReset, ResetLater());
    if (exitCount == 2) {
        routines_.Stop(kReset);
        app_.Quit();
    }
}

platform::Routine QuitGame::ResetLater() {
    co_await platform::WaitSeconds{kWindowSeconds};
    disableDoubleClick();
}

}  // namespace browse
