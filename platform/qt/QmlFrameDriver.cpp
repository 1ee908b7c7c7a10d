#include "platform/qt/QmlFrameDriver.h"

#include <QEvent>
#include <QQuickWindow>
#include <QScopedValueRollback>
#include <QThread>
#include <algorithm>

namespace platform {

namespace {
constexpr int kDefaultFramesPerSecond = 60;
// A frame longer than this (a stall, a debugger stop) counts as this long, so routines
// timed by the loop do not leap.
constexpr double kLongestFrameSeconds = 0.25;
// The window is taken as drawing frames of its own (an animation runs, an item changed) while
// its last frame is at most this many frame intervals old.
constexpr double kFrameIntervalsDrawing = 1.5;
// Frames still ticked once the loop wants none, so that what polls each frame (a button
// mirroring the player, a volume following it) catches up with the last change.
constexpr int kTrailingFrames = 3;

bool IsInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::InputMethod:
            return true;
        default:
            return false;
    }
}
}  // namespace

QmlFrameDriver::QmlFrameDriver(QQuickWindow& window, FrameLoop& loop, Log& log)
    : window_(window), loop_(loop) {
    loop_.LogFailuresTo(log);
    clock_.start();
    lastTickNs_ = clock_.nsecsElapsed();
    connect(&window_, &QQuickWindow::afterAnimating, this, &QmlFrameDriver::TickWithFrame);
    connect(&pacer_, &QTimer::timeout, this, &QmlFrameDriver::Pace);
    pacer_.setTimerType(Qt::PreciseTimer);
    connect(&deferred_, &QTimer::timeout, this, &QmlFrameDriver::Tick);
    deferred_.setSingleShot(true);
    deferred_.setTimerType(Qt::PreciseTimer);
    window_.installEventFilter(this);
    loop_.SetWakeHandler([this] { Wake(); });
    SetFramesPerSecond(kDefaultFramesPerSecond);
}

QmlFrameDriver::~QmlFrameDriver() {
    loop_.SetWakeHandler({});
}

void QmlFrameDriver::SetFramesPerSecond(int framesPerSecond) {
    const int rate = std::max(1, framesPerSecond);
    intervalNs_ = 1'000'000'000LL / rate;
    pacer_.setInterval(static_cast<int>(intervalNs_ / 1'000'000));
    if (!resting_)
        pacer_.start();
}

bool QmlFrameDriver::eventFilter(QObject* watched, QEvent* event) {
    const bool input = IsInput(event->type());
    if (input)
        WakeHere();
    if (onInput_ && (input || event->type() == QEvent::MouseMove))
        onInput_();
    return QObject::eventFilter(watched, event);
}

void QmlFrameDriver::Pace() {
    const bool drawing = window_.isExposed() && window_.isVisible() &&
                         clock_.nsecsElapsed() - lastFrameNs_ <
                             static_cast<qint64>(kFrameIntervalsDrawing * intervalNs_);
    if (!drawing)
        Tick();
}

void QmlFrameDriver::TickWithFrame() {
    lastFrameNs_ = clock_.nsecsElapsed();
    // A display that does not pace its frames (Xvfb has no vertical sync) would draw as fast as
    // each tick changes the screen: a frame that comes sooner than one interval after the last
    // tick has its tick when the interval is up.
    const qint64 early = intervalNs_ - (lastFrameNs_ - lastTickNs_);
    if (!resting_ && early > intervalNs_ / 4) {
        if (!deferred_.isActive())
            deferred_.start(static_cast<int>(early / 1'000'000));
        return;
    }
    Tick();
}

void QmlFrameDriver::Tick() {
    // A frame the window draws on its own while resting (a QML animation) starts from now.
    CatchUp();
    const qint64 now = clock_.nsecsElapsed();
    const double seconds = static_cast<double>(now - lastTickNs_) / 1e9;
    lastTickNs_ = now;
    {
        const QScopedValueRollback<bool> inTick(ticking_, true);
        loop_.Tick(std::min(seconds, kLongestFrameSeconds));
    }

    if (loop_.WantsFrames()) {
        idleFrames_ = 0;
        WakeHere();
    } else if (!resting_ && ++idleFrames_ > kTrailingFrames) {
        resting_ = true;
        pacer_.stop();
    }
}

void QmlFrameDriver::Wake() {
    if (QThread::currentThread() == thread()) {
        WakeHere();
    } else {
        QMetaObject::invokeMethod(this, &QmlFrameDriver::WakeHere, Qt::QueuedConnection);
    }
}

void QmlFrameDriver::WakeHere() {
    idleFrames_ = 0;
    if (!resting_)
        return;
    if (!ticking_)
        CatchUp();
    resting_ = false;
    pacer_.start();
}

void QmlFrameDriver::CatchUp() {
    if (!resting_)
        return;
    // Nothing ran while the window rested, so the whole rest passes at once.
    const qint64 now = clock_.nsecsElapsed();
    loop_.Advance(static_cast<double>(now - lastTickNs_) / 1e9);
    lastTickNs_ = now;
}

}  // namespace platform
