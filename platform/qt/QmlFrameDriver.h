#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "platform/FrameLoop.h"

class QQuickWindow;

namespace platform {

// Ticks the frame loop once per frame of the window, with the measured frame time, right
// after the window's animations advanced and before the frame is drawn. A pacing timer asks
// the window for a frame at the target rate; while the window draws nothing (hidden,
// minimised, not exposed) the timer ticks the loop itself, so songs and routines go on.
class QmlFrameDriver : public QObject {
    Q_OBJECT

public:
    QmlFrameDriver(QQuickWindow& window, FrameLoop& loop);

    void SetFramesPerSecond(int framesPerSecond);

private:
    void Pace();
    void Tick();

    QQuickWindow& window_;
    FrameLoop& loop_;
    QTimer pacer_;
    QElapsedTimer clock_;
    qint64 lastTickNs_ = 0;
    qint64 intervalNs_ = 0;
};

}  // namespace platform
