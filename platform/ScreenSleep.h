#pragma once

namespace platform {

// The screen's sleep setting: whether the device may dim and lock the screen while the app runs.
class ScreenSleep {
public:
    virtual ~ScreenSleep() = default;
    // The screen stays on for as long as the app runs.
    virtual void NeverSleep() = 0;
};

}  // namespace platform
