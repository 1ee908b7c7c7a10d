#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <source_location>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Routine.h"

namespace platform {

// Identifies a routine started on the frame loop; 0 is no routine.
using RoutineHandle = std::uint64_t;
// Identifies a per-frame update; 0 is no update.
using UpdateHandle = std::uint64_t;

// The main-thread frame loop: each tick advances the loop's time by the frame's duration, runs
// the per-frame updates in order, then resumes the step routines whose wait is over.
//
// So that a window can rest while nothing moves, the loop tells whether it wants frames: while a
// routine runs, or while an update's own condition holds (a tween running, a message queued).
// Whatever makes it want frames again calls Wake(), which tells the frame driver.
//
// A routine or an update that throws ends there; the others go on. With a failure log, each
// failure is logged as an error naming the routine or update, and nothing leaves the loop;
// without one, Tick (or Start, for a routine's first step) rethrows the first failure once the
// frame is over, for a program that ends on it.
class FrameLoop {
public:
    using Update = std::function<void(double frameSeconds)>;
    using FrameDemand = std::function<bool()>;
    using WakeHandler = std::function<void()>;

    // Updates of lower order run first; equal orders run in the order they were added.
    static constexpr int kAudioOrder = -100;

    FrameLoop() = default;
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;
    ~FrameLoop();

    // An update that only polls passes no `wantsFrames`; one with work of its own to finish
    // passes the condition under which it needs further frames, and calls Wake() when that
    // work begins. A failure names the update by where it was added.
    UpdateHandle AddUpdate(Update update, int order = 0, FrameDemand wantsFrames = {},
                           std::source_location added = std::source_location::current());
    void RemoveUpdate(UpdateHandle handle);

    // Starts a routine; its first step runs before this returns. A failure names the routine
    // by `name`, or else by where it was started.
    RoutineHandle Start(Routine routine, std::string name = {},
                        std::source_location started = std::source_location::current());
    // Ends a routine (and any routine it is waiting for); unknown or ended handles are ignored.
    void Stop(RoutineHandle handle);
    bool IsRunning(RoutineHandle handle) const;

    void Tick(double frameSeconds);

    // From now on, failures are logged to `log` instead of rethrown.
    void LogFailuresTo(Log& log) { failureLog_ = &log; }

    // True while a routine runs or an update wants frames.
    bool WantsFrames() const;
    // The handler is called from whichever thread calls Wake(), so it must be safe there.
    void SetWakeHandler(WakeHandler handler) { wake_ = std::move(handler); }
    // Starting a routine wakes the loop itself, before the routine's first step.
    void Wake();
    // Moves the loop's time on without a frame, for a driver that let the window rest: nothing
    // is resumed, so it is only for a loop that wants no frames.
    void Advance(double seconds) { now_ += seconds; }

    double Now() const { return now_; }
    std::uint64_t FrameCount() const { return frames_; }

private:
    struct UpdateEntry {
        UpdateHandle handle;
        int order;
        Update update;
        FrameDemand wantsFrames;
        std::string name;
    };
    struct RoutineEntry {
        RoutineHandle handle;
        Routine::Handle coroutine;
        std::string name;
        bool stopped = false;
    };

    // Resumes h (or the routine it waits for) if its wait is over; true once h has ended.
    bool Step(Routine::Handle h);
    void Resume(Routine::Handle h);
    void Reap();
    // Logs the failure of what `name` names, or keeps it as the frame's first to rethrow.
    void Fail(const std::string& name, std::exception_ptr failure, std::exception_ptr& first);

    std::vector<UpdateEntry> updates_;
    std::vector<RoutineEntry> routines_;
    WakeHandler wake_;
    Log* failureLog_ = nullptr;
    std::uint64_t nextHandle_ = 1;
    double now_ = 0.0;
    std::uint64_t frames_ = 0;
    int ticking_ = 0;
};

}  // namespace platform
