#pragma once

#include "platform/AppSettings.h"
#include "platform/ScreenSleep.h"
#include "platform/qt/QmlFrameDriver.h"

namespace platform {

// The app's settings on the desktop: the frame rate goes to the frame driver, the screen is kept
// on through the screen's sleep setting, a quit ends the Qt event loop once the current handler
// has returned.
class QtAppSettings : public AppSettings {
public:
    QtAppSettings(QmlFrameDriver& frames, ScreenSleep& screen) : frames_(frames), screen_(screen) {}

    void SetTargetFrameRate(int framesPerSecond) override;
    void KeepScreenOn() override;
    void Quit() override;

    bool QuitAsked() const { return quitAsked_; }

private:
    QmlFrameDriver& frames_;
    ScreenSleep& screen_;
    bool quitAsked_ = false;
};

}  // namespace platform
