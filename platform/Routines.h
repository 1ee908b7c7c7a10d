#pragma once

#include <map>
#include <string>

#include "platform/FrameLoop.h"

namespace platform {

// The step routines of one component. Starting a routine of a kind stops the running routine of
// that kind first, and every routine ends when the component (and so this object) goes away.
class Routines {
public:
    explicit Routines(FrameLoop& loop) : loop_(loop) {}
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;
    ~Routines() { StopAll(); }

    RoutineHandle Start(const std::string& kind, Routine routine);
    void Stop(const std::string& kind);
    void StopAll();
    bool IsRunning(const std::string& kind) const;

    FrameLoop& Loop() const { return loop_; }

private:
    FrameLoop& loop_;
    std::map<std::string, RoutineHandle> running_;
};

}  // namespace platform
