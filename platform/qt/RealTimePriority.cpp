/*
 * Requests SCHED_FIFO for the thread at a priority capped, except for root, by the process's soft
 * RLIMIT_RTPRIO, and reports the outcome as text.
 */
#include "platform/qt/RealTimePriority.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

namespace platform {

namespace {
// PulseAudio runs its threads at real-time priority 5 and up.
constexpr int kRealTimePriority = 4;
}  // namespace

std::string RaiseToRealTime(pthread_t thread) {
    int priority = kRealTimePriority;
    rlimit limit{};
    if (geteuid() != 0 && getrlimit(RLIMIT_RTPRIO, &limit) == 0 &&
        limit.rlim_cur != RLIM_INFINITY) {
        // A limit of 2 gives priority 2; a limit of 0 gives 0, which returns below without trying.
        priority = std::min<int>(priority, static_cast<int>(limit.rlim_cur));
    }
    sched_param param{};
    param.sched_priority = priority;
    if (priority <= 0 || pthread_setschedparam(thread, SCHED_FIFO, &param) != 0)
        return "normal priority (no real-time permission)";
    return "real-time priority " + std::to_string(priority);
}

}  // namespace platform
