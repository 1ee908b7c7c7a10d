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
    : mixer_(mixer), sampleRate_(sampleRate), thread_([this] { Run(); }) {}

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
    const auto start = Clock::now();
    std::int64_t rendered = 0;
    // Like a real device, a stalled clock drops the time it missed instead of racing to catch up.
    const std::int64_t maxBacklog = sampleRate_ / 10;

    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, kTick, [this] { return stopping_; })) {
        lock.unlock();
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
        const std::int64_t due = elapsed * sampleRate_ / 1'000'000;
        if (due - rendered > maxBacklog)
            rendered = due - maxBacklog;
        while (rendered < due) {
            const int n = static_cast<int>(std::min<std::int64_t>(due - rendered, kChunkFrames));
            mixer_.Render(discard.data(), n);
            rendered += n;
        }
        lock.lock();
    }
}

}  // namespace platform
