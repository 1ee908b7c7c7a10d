#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "platform/FrameLoop.h"

class QQuickWindow;

namespace platform {

// Ticks the frame loop once per frame of the window, with the measured frame time, right
// after the window's animations advanced and before the frame is drawn. While the loop wants
// frames, and for a few frames after input or after it stopped wanting them, a pacing timer
// asks the window for a frame at the target rate; while the window draws nothing (hidden,
// minimised, not exposed) the timer ticks the loop itself, so songs and routines go on.
// Otherwise the window rests: no frame is asked for, and the loop's time is brought up to date
// when something wakes it.
class QmlFrameDriver : public QObject {
    Q_OBJECT

public:
    QmlFrameDriver(QQuickWindow& window, FrameLoop& loop);
    ~QmlFrameDriver() override;

    void SetFramesPerSecond(int framesPerSecond);
    bool Resting() const { return resting_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Pace();
    void Tick();
    // Safe from any thread; the work is done on the driver's own.
    void Wake();
    void WakeHere();
    void CatchUp();

    QQuickWindow& window_;
    FrameLoop& loop_;
    QTimer pacer_;
    QElapsedTimer clock_;
    qint64 lastTickNs_ = 0;
    qint64 intervalNs_ = 0;
    bool resting_ = false;
    bool ticking_ = false;
    int idleFrames_ = 0;
};

}  // namespace platform
