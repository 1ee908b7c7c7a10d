#pragma once

namespace platform {

// The app's settings on the device and its end.
class AppSettings {
public:
    virtual ~AppSettings() = default;
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
    // Keeps the screen from dimming or locking while the app runs.
    virtual void KeepScreenOn() = 0;
    virtual void Quit() = 0;
};

}  // namespace platform
