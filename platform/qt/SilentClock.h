#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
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

    // When frame `frame` of the mixer's clock is due on the wall clock (std::chrono::steady_clock
    // seconds): the time a device playing in its place would sound it. Any thread.
    double TimeOf(std::int64_t frame) const;

private:
    void Run();
    // After `dropped` frames of backlog were skipped in all.
    void PublishOrigin(std::int64_t dropped);

    Mixer& mixer_;
    const int sampleRate_;
    const std::chrono::steady_clock::time_point start_;
    // The mixer's clock when this clock took over from the device.
    const std::int64_t firstFrame_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    // When mixer frame 0 would have been due; later by every stall's dropped backlog.
    std::atomic<double> origin_{0.0};
    std::thread thread_;
};

}  // namespace platform
