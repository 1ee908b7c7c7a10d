#pragma once

#include "platform/ScreenSleep.h"

namespace shell {

// Keeps the screen awake from the start of its scene for as long as the app runs.
class SleepModeOff {
public:
    explicit SleepModeOff(platform::ScreenSleep& screen) : screen_(screen) {}

    // The scene's start.
    void Start() { screen_.NeverSleep(); }

private:
    platform::ScreenSleep& screen_;
};

}  // namespace shell
