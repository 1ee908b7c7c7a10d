/*
 * Carries the window's size from one run to the next through an INI file. The constructor ties
 * saving to the application's quit signal, so the application object must already exist; Restore
 * is left to the caller.
 */
#include "app/desktop/WindowSize.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QSettings>

namespace {

constexpr const char* kSizeKey = "window/size";
// A first window takes this share of the screen's height, at the phone's 9:16.
constexpr double kShareOfScreen = 0.85;
constexpr double kAspect = 9.0 / 16.0;

}  // namespace

WindowSize::WindowSize(QQuickWindow& window, QString file)
    : window_(window), file_(std::move(file)) {
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &WindowSize::Store);
}

void WindowSize::Restore() {
    const QSize stored = QSettings(file_, QSettings::IniFormat).value(kSizeKey).toSize();
    // A first run has no entry, which reads as an invalid size and leads to the screen-based one.
    if (stored.isValid() && stored.width() >= window_.minimumWidth() &&
        stored.height() >= window_.minimumHeight()) {
        window_.resize(stored);
        return;
    }
    if (const QScreen* screen = window_.screen()) {
        const int height = static_cast<int>(screen->availableGeometry().height() * kShareOfScreen);
        if (height >= window_.minimumHeight()) {
            // With 1000 usable pixels: 850 high, 478 wide, the fraction dropped.
            window_.resize(static_cast<int>(height * kAspect), height);
        }
    }
}

void WindowSize::Store() {
    QSettings(file_, QSettings::IniFormat).setValue(kSizeKey, window_.size());
}
