#include "platform/LiveTap.h"

#include <algorithm>

namespace platform {

namespace {

constexpr auto kHeld = static_cast<std::int64_t>(LiveTap::kFrames);

std::size_t SlotOf(std::int64_t frame) {
    return static_cast<std::size_t>(frame) & (LiveTap::kFrames - 1);
}

}  // namespace

void LiveTap::Write(std::span<const float> samples) {
    // Only this thread moves the counts, so its own reads need no ordering.
    std::int64_t frame = written_.load(std::memory_order_relaxed);
    // Of a write longer than the ring only its end stays.
    const std::size_t skipped = samples.size() > kFrames ? samples.size() - kFrames : 0;
    frame += static_cast<std::int64_t>(skipped);
    const std::int64_t end = frame + static_cast<std::int64_t>(samples.size() - skipped);
    claimed_.store(end, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    for (std::size_t i = skipped; i < samples.size(); ++i, ++frame)
        ring_[SlotOf(frame)].store(samples[i], std::memory_order_relaxed);
    written_.store(end, std::memory_order_release);
}

LiveTap::Copied LiveTap::Read(std::int64_t from, std::span<float> out) const {
    const std::int64_t written = written_.load(std::memory_order_acquire);
    const std::int64_t first = std::max({from, written - kHeld, std::int64_t{0}});
    const std::int64_t count =
        std::clamp<std::int64_t>(written - first, 0, static_cast<std::int64_t>(out.size()));
    for (std::int64_t i = 0; i < count; ++i)
        out[static_cast<std::size_t>(i)] = ring_[SlotOf(first + i)].load(std::memory_order_relaxed);
    // A sample overwritten during the copy was claimed before it was stored: what the claims
    // reach now tells which of the copied frames may no longer be the ones asked for.
    std::atomic_thread_fence(std::memory_order_acquire);
    const std::int64_t kept = claimed_.load(std::memory_order_relaxed) - kHeld;
    const std::int64_t lost = std::clamp<std::int64_t>(kept - first, 0, count);
    if (lost > 0)
        std::copy(out.begin() + lost, out.begin() + count, out.begin());
    return {first + lost, static_cast<std::size_t>(count - lost)};
}

}  // namespace platform
