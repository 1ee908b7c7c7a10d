/*
 * Runs the frame driver against a real window and the Qt event loop. It checks that the driver
 * rests while the frame loop wants no frames, that a routine or a wake ends the rest, and that
 * loop time keeps up with the wall clock.
 */
#include "platform/qt/QmlFrameDriver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickWindow>
#include <QTimer>

#include "platform/Routine.h"

namespace platform {
namespace {

// Runs a nested event loop, since a plain sleep would keep the window and the driver from handling
// their events.
void RunEvents(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

Routine Wait(double seconds, bool& done) {
    co_await WaitSeconds{seconds};
    done = true;
}

class FrameDriverTest : public testing::Test {
protected:
    FrameDriverTest() : driver_(window_, loop_) {
        window_.resize(64, 64);
        window_.show();
    }
    ~FrameDriverTest() override = default;

    // The driver is built from the window and the loop, so it is declared after them and destroyed
    // first.
    QQuickWindow window_;
    FrameLoop loop_;
    QmlFrameDriver driver_;
};

TEST_F(FrameDriverTest, RestsWhileNothingWantsFrames) {
    RunEvents(300);
    EXPECT_TRUE(driver_.Resting());
    const auto frames = loop_.FrameCount();
    RunEvents(300);
    EXPECT_EQ(loop_.FrameCount(), frames);
}

TEST_F(FrameDriverTest, ARoutineWakesItAndItsTimeIsTheWallClocks) {
    RunEvents(300);
    ASSERT_TRUE(driver_.Resting());
    QElapsedTimer wall;
    wall.start();
    bool done = false;
    loop_.Start(Wait(0.2, done));
    // Read after Start, which has already woken the driver, so the 300 ms of rest are not in the
    // difference.
    const double started = loop_.Now();
    EXPECT_FALSE(driver_.Resting());
    // Short turns keep the wall reading close to the moment the routine ends; the five seconds
    // stop a hang.
    while (!done && wall.elapsed() < 5000)
        RunEvents(5);
    ASSERT_TRUE(done);
    // The rest before the routine did not count towards its wait.
    EXPECT_GE(wall.elapsed(), 190);
    EXPECT_NEAR(loop_.Now() - started, wall.elapsed() / 1000.0, 0.15);

    RunEvents(300);
    EXPECT_TRUE(driver_.Resting());
}

TEST_F(FrameDriverTest, TimeGoesOnAcrossARest) {
    const double before = loop_.Now();
    QElapsedTimer wall;
    wall.start();
    RunEvents(400);
    ASSERT_TRUE(driver_.Resting());
    loop_.Wake();
    const double passed = loop_.Now() - before;
    EXPECT_NEAR(passed, wall.elapsed() / 1000.0, 0.15);
}

}  // namespace
}  // namespace platform
