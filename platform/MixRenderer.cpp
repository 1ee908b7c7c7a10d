#include "platform/MixRenderer.h"

#include <algorithm>

namespace platform {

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
        signal_.notify_one();
}

void MixRenderer::Sleep() {
    while (signal_.exchange(0, std::memory_order_acq_rel) == 0)
        signal_.wait(0, std::memory_order_acquire);
}

}  // namespace platform
