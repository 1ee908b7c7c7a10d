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
class FrameLoop {
public:
    using Update = std::function<void(double frameSeconds)>;

    // Updates of lower order run first; equal orders run in the order they were added.
    static constexpr int kAudioOrder = -100;

    FrameLoop() = default;
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;
    ~FrameLoop();

    UpdateHandle AddUpdate(Update update, int order = 0);
    void RemoveUpdate(UpdateHandle handle);

    // Starts a routine; its first step runs before this returns.
    RoutineHandle Start(Routine routine);
    // Ends a routine (and any routine it is waiting for); unknown or ended handles are ignored.
    void Stop(RoutineHandle handle);
    bool IsRunning(RoutineHandle handle) const;

    void Tick(double frameSeconds);

    double Now() const { return now_; }
    std::uint64_t FrameCount() const { return frames_; }

private:
    struct UpdateEntry {
        UpdateHandle handle;
        int order;
        Update update;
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
    std::uint64_t nextHandle_ = 1;
    double now_ = 0.0;
    std::uint64_t frames_ = 0;
    int ticking_ = 0;
};

}  // namespace platform
