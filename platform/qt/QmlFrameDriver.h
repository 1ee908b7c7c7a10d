#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

#include "platform/FrameLoop.h"
#include "platform/Log.h"

class QQuickWindow;

namespace platform {

// Ticks the frame loop with the measured frame time: once per frame the window draws, right
// after its animations advanced and before the frame is drawn, and, while the loop wants
// frames (and for a few frames after input or after it stopped wanting them), from a pacing
// timer at the target rate whenever the window draws nothing of its own. The window itself
// draws only when something on it changed, so a song whose screen stands still costs no
// drawing. Otherwise the driver rests, and the loop's time is brought up to date when
// something wakes it.
//
// Its ticks are Qt slots, which nothing may leave by an exception: a routine or update of the
// loop that fails is logged to the driver's log and ends, and the app goes on.
class QmlFrameDriver : public QObject {
    Q_OBJECT

public:
    QmlFrameDriver(QQuickWindow& window, FrameLoop& loop, Log& log);
    ~QmlFrameDriver() override;

    void SetFramesPerSecond(int framesPerSecond);
    // Called on every input to the window, the pointer's moves included.
    void OnInput(std::function<void()> handler) { onInput_ = std::move(handler); }
    bool Resting() const { return resting_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Pace();
    void TickWithFrame();
    void Tick();
    // Safe from any thread; the work is done on the driver's own.
    void Wake();
    void WakeHere();
    void CatchUp();

    QQuickWindow& window_;
    FrameLoop& loop_;
    QTimer pacer_;
    // The tick of a frame that came early.
    QTimer deferred_;
    QElapsedTimer clock_;
    qint64 lastTickNs_ = 0;
    qint64 lastFrameNs_ = 0;
    qint64 intervalNs_ = 0;
    bool resting_ = false;
    bool ticking_ = false;
    int idleFrames_ = 0;
    std::function<void()> onInput_;
};

}  // namespace platform
