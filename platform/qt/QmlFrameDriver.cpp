#include "platform/qt/QmlFrameDriver.h"

#include <QQuickWindow>
#include <algorithm>

namespace platform {

namespace {
constexpr int kDefaultFramesPerSecond = 60;
// A frame longer than this (a stall, a debugger stop) counts as this long, so routines
// timed by the loop do not leap.
constexpr double kLongestFrameSeconds = 0.25;
// The window is taken as drawing nothing when no frame came for this many frame intervals.
constexpr qint64 kMissedFrames = 2;
}  // namespace

QmlFrameDriver::QmlFrameDriver(QQuickWindow& window, FrameLoop& loop)
    : window_(window), loop_(loop) {
    clock_.start();
    lastTickNs_ = clock_.nsecsElapsed();
    connect(&window_, &QQuickWindow::afterAnimating, this, &QmlFrameDriver::Tick);
    connect(&pacer_, &QTimer::timeout, this, &QmlFrameDriver::Pace);
    pacer_.setTimerType(Qt::PreciseTimer);
    SetFramesPerSecond(kDefaultFramesPerSecond);
}

void QmlFrameDriver::SetFramesPerSecond(int framesPerSecond) {
    const int rate = std::max(1, framesPerSecond);
    intervalNs_ = 1'000'000'000LL / rate;
    pacer_.start(static_cast<int>(intervalNs_ / 1'000'000));
}

void QmlFrameDriver::Pace() {
    const bool drawing = window_.isExposed() && window_.isVisible();
    if (drawing)
        window_.update();
    if (!drawing || clock_.nsecsElapsed() - lastTickNs_ > kMissedFrames * intervalNs_)
        Tick();
}

void QmlFrameDriver::Tick() {
    const qint64 now = clock_.nsecsElapsed();
    const double seconds = static_cast<double>(now - lastTickNs_) / 1e9;
    lastTickNs_ = now;
    loop_.Tick(std::min(seconds, kLongestFrameSeconds));
}

}  // namespace platform
