/*
 * Renders the mixer into a discarded buffer on a thread of its own, at the pace of the steady
 * clock. Each tick works out how many frames are due since the start and renders those still
 * missing. The thread publishes one atomic time origin, from which TimeOf places a mixer frame in
 * time without taking the lock.
 */
#include "platform/qt/SilentClock.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace platform {

namespace {

constexpr auto kTick = std::chrono::milliseconds(10);
constexpr int kChunkFrames = 512;

}  // namespace

SilentClock::SilentClock(Mixer& mixer, int sampleRate)
    : mixer_(mixer),
      sampleRate_(sampleRate),
      start_(std::chrono::steady_clock::now()),
      firstFrame_(mixer.Clock()) {
    PublishOrigin(0);
    thread_ = std::thread([this] { Run(); });
}

double SilentClock::TimeOf(std::int64_t frame) const {
    return origin_.load(std::memory_order_relaxed) + static_cast<double>(frame) / sampleRate_;
}

SilentClock::~SilentClock() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SilentClock::Run() {
    using Clock = std::chrono::steady_clock;
    std::vector<float> discard(static_cast<std::size_t>(kChunkFrames) * 2);
    std::int64_t rendered = 0;
    std::int64_t dropped = 0;
    // Like a real device, a stalled clock drops the time it missed instead of racing to catch up.
    const std::int64_t maxBacklog = sampleRate_ / 10;

    std::unique_lock lock(mutex_);
    // The lock is held only around the wait, so the destructor can set the flag while a chunk
    // renders.
    while (!wake_.wait_for(lock, kTick, [this] { return stopping_; })) {
        lock.unlock();
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start_).count();
        // Counted from the start each time, so late ticks and rounding do not add up.
        const std::int64_t due = elapsed * sampleRate_ / 1'000'000;
        if (due - rendered > maxBacklog) {
            dropped += due - maxBacklog - rendered;
            // At 48000 Hz the limit is 4800 frames: with 24000 due and none rendered, 19200 are
            // dropped and 4800 rendered.
            rendered = due - maxBacklog;
            PublishOrigin(dropped);
        }
        while (rendered < due) {
            const int n = static_cast<int>(std::min<std::int64_t>(due - rendered, kChunkFrames));
            mixer_.Render(discard.data(), n);
            rendered += n;
        }
        lock.lock();
    }
}

void SilentClock::PublishOrigin(std::int64_t dropped) {
    // This clock's frame r, due at start + r / rate, is mixer frame first + r - dropped.
    const double start = std::chrono::duration<double>(start_.time_since_epoch()).count();
    // With 4800 frames dropped at 48000 Hz, the first frame's time moves 0.1 s past the start.
    origin_.store(start + static_cast<double>(dropped - firstFrame_) / sampleRate_,
                  std::memory_order_relaxed);
}

}  // namespace platform
