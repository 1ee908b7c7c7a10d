#pragma once

#include "platform/AppSettings.h"
#include "platform/Log.h"
#include "platform/qt/QmlFrameDriver.h"

namespace platform {

// The app's settings on the desktop: the frame rate goes to the frame driver, a quit ends the
// Qt event loop once the current handler has returned.
class QtAppSettings : public AppSettings {
public:
    QtAppSettings(QmlFrameDriver& frames, Log& log) : frames_(frames), log_(log) {}

    void SetTargetFrameRate(int framesPerSecond) override;
    void KeepScreenOn() override;
    void Quit() override;

    bool QuitAsked() const { return quitAsked_; }

private:
    QmlFrameDriver& frames_;
    Log& log_;
    bool quitAsked_ = false;
};

}  // namespace platform
