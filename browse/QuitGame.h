#pragma once

#include "platform/AppSettings.h"
#include "platform/FrameLoop.h"
#include "platform/Routines.h"

namespace browse {

// Quits the app when the back key is released twice within kWindowSeconds, measured from the
// first release; a release after the window opens a new one. Main thread only.
class QuitGame {
public:
    static constexpr double kWindowSeconds = 0.3;

    QuitGame(platform::FrameLoop& loop, platform::AppSettings& app) : routines_(loop), app_(app) {}

    // The back key was released.
    void BackKeyReleased();
    // Closes the window: the count starts again from 0.
    void disableDoubleClick() { exitCount = 0; }

    unsigned exitCount = 0;

private:
    platform::Routine ResetLater();

    platform::Routines routines_;
    platform::AppSettings& app_;
};

}  // namespace browse
