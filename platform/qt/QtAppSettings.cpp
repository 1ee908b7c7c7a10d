/*
 * Forwards the settings to the frame driver and screen; Quit sets its flag at once, so QuitAsked
 * is true before the event loop ends.
 */
#include "platform/qt/QtAppSettings.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace platform {

void QtAppSettings::SetTargetFrameRate(int framesPerSecond) {
    frames_.SetFramesPerSecond(framesPerSecond);
}

void QtAppSettings::KeepScreenOn() {
    screen_.NeverSleep();
}

void QtAppSettings::Quit() {
    quitAsked_ = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
}

}  // namespace platform
