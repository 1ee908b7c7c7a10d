#include "platform/qt/QmlFrameDriver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickWindow>
#include <QTimer>
#include <functional>
#include <stdexcept>

#include "platform/Routine.h"
#include "platform/headless/MemoryLog.h"

namespace platform {
namespace {

// Generous, so that a busy machine only makes the tests slower.
constexpr int kPatienceMs = 10000;

// Runs a nested event loop, since a plain sleep would keep the window and the driver from handling
// their events.
void RunEvents(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until `done` holds; whether it did within the patience.
bool RunEventsUntil(const std::function<bool()>& done) {
    QElapsedTimer wall;
    wall.start();
    while (!done() && wall.elapsed() < kPatienceMs)
        RunEvents(5);
    return done();
}

Routine Wait(double seconds, bool& done) {
    co_await WaitSeconds{seconds};
    done = true;
}

Routine FailOnNextFrame() {
    co_await NextFrame{};
    throw std::runtime_error("broken on its frame");
}

class FrameDriverTest : public testing::Test {
protected:
    FrameDriverTest() : driver_(window_, loop_, log_) {
        window_.resize(64, 64);
        window_.show();
    }
    ~FrameDriverTest() override = default;

    bool UntilResting() {
        return RunEventsUntil([this] { return driver_.Resting(); });
    }

    QQuickWindow window_;
    FrameLoop loop_;
    MemoryLog log_;
    QmlFrameDriver driver_;
};

TEST_F(FrameDriverTest, RestsWhileNothingWantsFrames) {
    ASSERT_TRUE(UntilResting());
    const auto frames = loop_.FrameCount();
    RunEvents(300);
    EXPECT_TRUE(driver_.Resting());
    EXPECT_EQ(loop_.FrameCount(), frames);
}

TEST_F(FrameDriverTest, ARoutineWakesItAndItsTimeIsTheWallClocks) {
    ASSERT_TRUE(UntilResting());
    RunEvents(200);
    QElapsedTimer wall;
    wall.start();
    bool done = false;
    loop_.Start(Wait(0.2, done));
    const double started = loop_.Now();
    EXPECT_FALSE(driver_.Resting());
    ASSERT_TRUE(RunEventsUntil([&] { return done; }));
    // The rest before the routine did not count towards its wait, and the loop's time never
    // runs ahead of the wall clock (a stalled frame counts for less, never for more).
    EXPECT_GE(wall.elapsed(), 195);
    EXPECT_LE(loop_.Now() - started, wall.elapsed() / 1000.0 + 0.005);

    EXPECT_TRUE(UntilResting());
}

TEST_F(FrameDriverTest, TimeGoesOnAcrossARest) {
    const double before = loop_.Now();
    QElapsedTimer wall;
    wall.start();
    ASSERT_TRUE(UntilResting());
    const double restingAt = loop_.Now();
    QElapsedTimer rest;
    rest.start();
    RunEvents(300);
    loop_.Wake();
    // The whole rest passes at once when something wakes the loop.
    EXPECT_GE(loop_.Now() - restingAt, rest.elapsed() / 1000.0);
    EXPECT_LE(loop_.Now() - before, wall.elapsed() / 1000.0 + 0.005);
}

TEST_F(FrameDriverTest, AFailingRoutineIsLoggedAndTheFramesGoOn) {
    loop_.Start(FailOnNextFrame(), "breaks");
    ASSERT_TRUE(RunEventsUntil([this] { return !log_.lines.empty(); }));
    EXPECT_TRUE(log_.Contains(LogLevel::Error,
                              "routine \"breaks\" failed and was ended: broken on its frame"));
    bool done = false;
    loop_.Start(Wait(0.05, done));
    EXPECT_TRUE(RunEventsUntil([&] { return done; }));
}

}  // namespace
}  // namespace platform
