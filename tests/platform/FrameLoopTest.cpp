/*
 * Drives a FrameLoop by hand, with no real clock: time moves only by what Tick or Advance is
 * given, so each result can be counted in frames. Start runs a routine up to its first wait, and
 * later ticks resume it; within a tick, updates run ahead of the routines. Small coroutines write
 * their progress to local vectors, and the order of the entries is what most tests compare. The
 * later tests cover failures, with and without a log, and when the loop asks its driver for
 * frames.
 */
#include "platform/FrameLoop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Routines.h"
#include "platform/headless/MemoryLog.h"

namespace platform {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Logs before each wait, so a routine of 2 steps leaves "a0" at its start, "a1" on the first tick
// and "a end" on the second. The name is taken by value because the coroutine outlives the call
// that made it; the log is a reference and has to outlive the routine.
Routine Steps(std::vector<std::string>& log, std::string name, int steps) {
    for (int i = 0; i < steps; ++i) {
        log.push_back(name + std::to_string(i));
        co_await NextFrame{};
    }
    log.push_back(name + " end");
}

// Records the loop's time at the moment of waking, which shows the frame the wait ended on and not
// just that it ended.
Routine Sleeper(std::vector<double>& wakes, FrameLoop& loop, double seconds) {
    co_await WaitSeconds{seconds};
    wakes.push_back(loop.Now());
}

TEST(FrameLoopTest, FirstStepRunsAtOnceAndLaterStepsOncePerFrame) {
    FrameLoop loop;
    std::vector<std::string> log;
    RoutineHandle handle = loop.Start(Steps(log, "a", 2));
    EXPECT_EQ(log, (std::vector<std::string>{"a0"}));
    loop.Tick(kFrame);
    EXPECT_EQ(log.back(), "a1");
    loop.Tick(kFrame);
    EXPECT_EQ(log.back(), "a end");
    EXPECT_FALSE(loop.IsRunning(handle));
}

TEST(FrameLoopTest, TimedWaitResumesOnTheFirstFrameAtOrPastItsTime) {
    FrameLoop loop;
    std::vector<double> wakes;
    loop.Start(Sleeper(wakes, loop, 0.1));
    for (int i = 0; i < 5; ++i)
        loop.Tick(kFrame);
    // Five ticks reach 5/60, about 0.083 s, short of the 0.1 s asked for; the sixth brings the
    // time to 6/60 = 0.1 s.
    EXPECT_TRUE(wakes.empty());
    loop.Tick(kFrame);
    ASSERT_EQ(wakes.size(), 1u);
    EXPECT_NEAR(wakes[0], 6 * kFrame, 1e-9);
}

TEST(FrameLoopTest, ConditionWaitAndStopByHandle) {
    FrameLoop loop;
    bool ready = false;
    int resumed = 0;
    // The captures belong to the lambda object and not to the coroutine's frame, so the lambda is
    // kept in a named local; a temporary would be gone by the time a later tick resumed the
    // routine.
    auto waiter = [&]() -> Routine {
        co_await WaitUntil{[&] { return ready; }};
        ++resumed;
    };
    RoutineHandle stopped = loop.Start(waiter());
    loop.Start(waiter());
    loop.Tick(kFrame);
    // Stopped while its condition is still false, so when `ready` turns true only the second
    // waiter is left to count.
    loop.Stop(stopped);
    ready = true;
    loop.Tick(kFrame);
    EXPECT_EQ(resumed, 1);
}

TEST(FrameLoopTest, AwaitedRoutineRunsToItsEndBeforeTheAwaitingOneGoesOn) {
    FrameLoop loop;
    std::vector<std::string> log;
    auto outer = [&]() -> Routine {
        log.push_back("outer start");
        co_await Steps(log, "inner", 2);
        log.push_back("outer end");
    };
    loop.Start(outer());
    loop.Tick(kFrame);
    // The second tick ends the inner routine and carries on with the outer one in the same frame;
    // the return from an awaited routine costs no extra tick.
    loop.Tick(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner0", "inner1", "inner end",
                                             "outer end"}));
}

TEST(FrameLoopTest, StoppingAnAwaitingRoutineEndsTheRoutineItAwaits) {
    FrameLoop loop;
    std::vector<std::string> log;
    auto outer = [&]() -> Routine { co_await Steps(log, "inner", 5); };
    RoutineHandle handle = loop.Start(outer());
    // Start has already run through the outer routine into the inner one's first step, hence
    // "inner0"; the stop must reach the inner routine too, or the tick would add "inner1".
    loop.Stop(handle);
    loop.Tick(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"inner0"}));
}

TEST(FrameLoopTest, RoutinesOfAKindReplaceEachOtherAndEndWithTheirOwner) {
    FrameLoop loop;
    std::vector<std::string> log;
    {
        Routines routines(loop);
        routines.Start("job", Steps(log, "first", 3));
        // Ends the first "job" after its opening step, so "first1" never appears, while "other" is
        // a separate kind and runs beside it. The closing brace destroys `routines` and with it
        // both routines still waiting, so the tick after it logs nothing.
        routines.Start("job", Steps(log, "second", 3));
        routines.Start("other", Steps(log, "other", 3));
        loop.Tick(kFrame);
        EXPECT_TRUE(routines.IsRunning("job"));
    }
    loop.Tick(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"first0", "second0", "other0", "second1", "other1"}));
}

TEST(FrameLoopTest, ARoutineMayStopItselfAndStartAnother) {
    FrameLoop loop;
    Routines routines(loop);
    std::vector<std::string> log;
    auto restarter = [&]() -> Routine {
        co_await NextFrame{};
        log.push_back("restarting");
        // Replaces the routine that is making this very call. The new one logs "next0" inside
        // Start, then the old one runs on to its next wait and is not resumed from there.
        routines.Start("job", Steps(log, "next", 1));
        co_await NextFrame{};
        log.push_back("never");
    };
    routines.Start("job", restarter());
    loop.Tick(kFrame);
    loop.Tick(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"restarting", "next0", "next end"}));
}

TEST(FrameLoopTest, UpdatesRunInOrderAndMayRemoveThemselves) {
    FrameLoop loop;
    std::vector<std::string> log;
    // Declared ahead of the update and captured by reference, since the handle is known only after
    // AddUpdate returns and the update needs it when it runs.
    UpdateHandle once = 0;
    loop.AddUpdate([&](double) { log.push_back("normal"); });
    once = loop.AddUpdate([&](double) {
        log.push_back("once");
        loop.RemoveUpdate(once);
    });
    // Added last yet expected first in each frame: the order value decides before the order of
    // adding does.
    loop.AddUpdate([&](double) { log.push_back("audio"); }, FrameLoop::kAudioOrder);
    loop.Tick(kFrame);
    loop.Tick(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"audio", "normal", "once", "audio", "normal"}));
}

// With 0 frames it throws before any wait, and so inside Start itself; with n it throws on the nth
// tick.
Routine FailsAfter(int frames) {
    for (int i = 0; i < frames; ++i)
        co_await NextFrame{};
    throw std::runtime_error("broken after " + std::to_string(frames));
}

// Waits one frame, then starts a routine that waits another, so the failure comes on the second
// tick and has to pass through the awaiting routine.
Routine AwaitsFailing() {
    co_await NextFrame{};
    co_await FailsAfter(1);
}

TEST(FrameLoopTest, FailuresAreLoggedWithTheirNamesAndTheLoopGoesOn) {
    FrameLoop loop;
    MemoryLog log;
    loop.LogFailuresTo(log);
    Routines routines(loop);
    std::vector<std::string> steps;
    int healthyUpdates = 0;
    int failingUpdates = 0;
    loop.AddUpdate([&](double) {
        ++failingUpdates;
        throw std::logic_error("update broken");
    });
    loop.AddUpdate([&](double) { ++healthyUpdates; });
    const RoutineHandle atOnce = routines.Start("first step", FailsAfter(0));
    routines.Start("later frame", FailsAfter(1));
    routines.Start("awaiting", AwaitsFailing());
    const RoutineHandle unnamed = loop.Start(FailsAfter(2));
    routines.Start("healthy", Steps(steps, "h", 4));
    EXPECT_FALSE(loop.IsRunning(atOnce));

    for (int i = 0; i < 4; ++i)
        EXPECT_NO_THROW(loop.Tick(kFrame));

    EXPECT_EQ(steps, (std::vector<std::string>{"h0", "h1", "h2", "h3", "h end"}));
    EXPECT_EQ(healthyUpdates, 4);
    // An update that throws is dropped after its first failure, while the healthy one beside it
    // runs on all four ticks.
    EXPECT_EQ(failingUpdates, 1);
    EXPECT_FALSE(loop.IsRunning(unnamed));
    EXPECT_FALSE(loop.WantsFrames());
    // In the order the failures happen: the first inside Start, the update and then "later frame"
    // on tick one, "awaiting" and then the unnamed routine on tick two. Work without a name is
    // reported by the place in the source that added it, so those two entries stop before the line
    // number and their endings are checked separately below.
    const std::vector<std::string> expected = {
        "routine \"first step\" failed and was ended: broken after 0",
        "per-frame update added at platform/FrameLoopTest.cpp:",
        "routine \"later frame\" failed and was ended: broken after 1",
        "routine \"awaiting\" failed and was ended: broken after 1",
        "routine started at platform/FrameLoopTest.cpp:",
    };
    ASSERT_EQ(log.lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log.lines[i].level, LogLevel::Error);
        EXPECT_TRUE(log.lines[i].message.starts_with(expected[i])) << log.lines[i].message;
    }
    EXPECT_TRUE(log.lines[1].message.ends_with("failed and was ended: update broken"));
    EXPECT_TRUE(log.lines[4].message.ends_with("failed and was ended: broken after 2"));
}

TEST(FrameLoopTest, WithoutALogTheFrameRethrowsItsFirstFailureOnceItIsOver) {
    FrameLoop loop;
    EXPECT_THROW(loop.Start(FailsAfter(0)), std::runtime_error);
    std::vector<std::string> steps;
    const RoutineHandle failing = loop.Start(FailsAfter(1));
    loop.Start(Steps(steps, "h", 2));
    // The healthy routine was started after the failing one and still reaches "h1", so the
    // exception leaves Tick only when the frame's other work is done. The next tick throws
    // nothing, as the failure is not kept.
    EXPECT_THROW(loop.Tick(kFrame), std::runtime_error);
    EXPECT_EQ(steps.back(), "h1");
    EXPECT_FALSE(loop.IsRunning(failing));
    EXPECT_NO_THROW(loop.Tick(kFrame));
    EXPECT_EQ(steps.back(), "h end");
}

TEST(FrameLoopTest, WantsFramesWhileARoutineRunsOrAnUpdateHasWork) {
    FrameLoop loop;
    int wakes = 0;
    std::vector<std::string> log;
    loop.SetWakeHandler([&] {
        ++wakes;
        log.push_back("wake");
    });
    EXPECT_FALSE(loop.WantsFrames());

    // The driver hears of a routine before the routine's first step runs.
    loop.Start(Steps(log, "a", 1));
    EXPECT_EQ(log, (std::vector<std::string>{"wake", "a0"}));
    EXPECT_TRUE(loop.WantsFrames());
    loop.Tick(kFrame);
    EXPECT_FALSE(loop.WantsFrames());

    bool work = false;
    // The last argument tells the loop whether this update has work. The update added below it has
    // no such test and does not by itself ask for frames.
    const UpdateHandle update = loop.AddUpdate([](double) {}, 0, [&] { return work; });
    loop.AddUpdate([](double) {});
    EXPECT_FALSE(loop.WantsFrames());
    work = true;
    EXPECT_TRUE(loop.WantsFrames());
    loop.RemoveUpdate(update);
    EXPECT_FALSE(loop.WantsFrames());
    // Only starting the routine called the handler; neither adding updates nor `work` turning true
    // did.
    EXPECT_EQ(wakes, 1);
}

TEST(FrameLoopTest, AdvancingMovesTimeWithoutAFrame) {
    FrameLoop loop;
    int updates = 0;
    loop.AddUpdate([&](double) { ++updates; });
    loop.Advance(2.5);
    EXPECT_DOUBLE_EQ(loop.Now(), 2.5);
    EXPECT_EQ(loop.FrameCount(), 0u);
    EXPECT_EQ(updates, 0);
    std::vector<double> wakes;
    loop.Start(Sleeper(wakes, loop, 0.5));
    // The wait counts from the advanced time: begun at 2.5, it ends at 3.0. These numbers are
    // exact in binary, so the vectors can be compared for equality.
    loop.Tick(0.5);
    EXPECT_EQ(wakes, (std::vector<double>{3.0}));
}

}  // namespace
}  // namespace platform
