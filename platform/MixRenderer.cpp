#include "platform/MixRenderer.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>

namespace platform {

namespace {

// The renderer sleeps and is woken on the kernel's futex of the signal word itself, not through
// std::atomic's wait and notify: their count of sleepers lives in each loaded image, and the
// sound module, which holds its own, signals a renderer that sleeps in the program.
static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t) &&
              std::atomic<std::uint32_t>::is_always_lock_free);

void SleepWhile(std::atomic<std::uint32_t>& word, std::uint32_t value) {
    syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAIT_PRIVATE, value, nullptr,
            nullptr, 0);
}

void WakeOne(std::atomic<std::uint32_t>& word) {
    syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAKE_PRIVATE, 1, nullptr,
            nullptr, 0);
}

}  // namespace

MixRenderer::MixRenderer(Mixer& mixer, int ringFrames, std::int64_t quietFrames,
                         std::function<void()> rendered)
    : mixer_(mixer), ring_(ringFrames), quietFrames_(quietFrames), rendered_(std::move(rendered)) {}

void MixRenderer::Run() {
    while (!stopping_.load(std::memory_order_acquire)) {
        Fill();
        Sleep();
    }
}

void MixRenderer::Stop() {
    stopping_.store(true, std::memory_order_release);
    Signal();
}

void MixRenderer::Fill() {
    bool rendered = false;
    while (!Resting()) {
        const std::int64_t wanted = asked_.load(std::memory_order_acquire) - ring_.WriteCount();
        const std::span<float> room = ring_.Writable();
        if (wanted <= 0 || room.empty())
            break;
        const auto frames = static_cast<int>(std::min<std::int64_t>(wanted, room.size() / 2));
        mixer_.Render(room.data(), frames);
        ring_.Commit(frames);
        rendered = true;
        mixer_.TryRest(quietFrames_);
    }
    if (rendered && rendered_)
        rendered_();
}

void MixRenderer::Ask(std::int64_t frames) {
    if (frames > asked_.load(std::memory_order_relaxed))
        asked_.store(frames, std::memory_order_release);
    SignalIfAsked();
}

int MixRenderer::Take(float* out, int frames) {
    const int taken = ring_.Read(out, frames);
    // A ring that was full has room again for what is still asked for.
    SignalIfAsked();
    return taken;
}

void MixRenderer::SignalIfAsked() {
    if (asked_.load(std::memory_order_relaxed) > ring_.WriteCount())
        Signal();
}

void MixRenderer::Signal() {
    if (signal_.exchange(1, std::memory_order_acq_rel) == 0)
        WakeOne(signal_);
}

void MixRenderer::Sleep() {
    while (signal_.exchange(0, std::memory_order_acq_rel) == 0)
        SleepWhile(signal_, 0);
}

}  // namespace platform
