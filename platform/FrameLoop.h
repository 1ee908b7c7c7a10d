#pragma once

#include <cstdint>
#include <functional>
#include <vector>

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
    // work begins.
    UpdateHandle AddUpdate(Update update, int order = 0, FrameDemand wantsFrames = {});
    void RemoveUpdate(UpdateHandle handle);

    // Starts a routine; its first step runs before this returns.
    RoutineHandle Start(Routine routine);
    // Ends a routine (and any routine it is waiting for); unknown or ended handles are ignored.
    void Stop(RoutineHandle handle);
    bool IsRunning(RoutineHandle handle) const;

    void Tick(double frameSeconds);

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
    };
    struct RoutineEntry {
        RoutineHandle handle;
        Routine::Handle coroutine;
        bool stopped = false;
    };

    // Resumes h (or the routine it waits for) if its wait is over; true once h has ended.
    bool Step(Routine::Handle h);
    void Resume(Routine::Handle h);
    void Reap();

    std::vector<UpdateEntry> updates_;
    std::vector<RoutineEntry> routines_;
    WakeHandler wake_;
    std::uint64_t nextHandle_ = 1;
    double now_ = 0.0;
    std::uint64_t frames_ = 0;
    int ticking_ = 0;
};

}  // namespace platform
