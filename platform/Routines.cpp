/*
 * Keeps one loop handle per kind, so starting a kind first stops its predecessor. A routine that
 * ends by itself keeps its entry until the next Start or Stop, so IsRunning also asks the loop.
 */
#include "platform/Routines.h"

namespace platform {

RoutineHandle Routines::Start(const std::string& kind, Routine routine) {
    Stop(kind);
    RoutineHandle handle = loop_.Start(std::move(routine), kind);
    // A routine already over by now gets no entry.
    if (loop_.IsRunning(handle))
        running_[kind] = handle;
    return handle;
}

void Routines::Stop(const std::string& kind) {
    auto it = running_.find(kind);
    if (it == running_.end())
        return;
    loop_.Stop(it->second);
    running_.erase(it);
}

void Routines::StopAll() {
    for (const auto& [kind, handle] : running_)
        loop_.Stop(handle);
    running_.clear();
}

bool Routines::IsRunning(const std::string& kind) const {
    auto it = running_.find(kind);
    return it != running_.end() && loop_.IsRunning(it->second);
}

}  // namespace platform
