#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/Mixer.h"

namespace platform {

// Stands in for an audio device that is missing: renders the mixer at the real-time rate into a
// discarded buffer, so everything timed by rendered audio still advances with the wall clock.
class SilentClock {
public:
    SilentClock(Mixer& mixer, int sampleRate);
    ~SilentClock();
    SilentClock(const SilentClock&) = delete;
    SilentClock& operator=(const SilentClock&) = delete;

private:
    void Run();

    Mixer& mixer_;
    const int sampleRate_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace platform
