#include "platform/qt/QtAppSettings.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace platform {

void QtAppSettings::SetTargetFrameRate(int framesPerSecond) {
    frames_.SetFramesPerSecond(framesPerSecond);
}

void QtAppSettings::KeepScreenOn() {
    // A desktop session dims on its own terms; the window is not a full-screen player.
    log_.Info("keeping the screen on is left to the desktop session");
}

void QtAppSettings::Quit() {
    quitAsked_ = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
}

}  // namespace platform
