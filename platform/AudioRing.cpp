/*
 * Keeps two counts that only grow, one stored by each end: their difference is the fill, and each
 * one's remainder by the capacity is its place in the buffer. Each end's release store pairs with
 * the other's acquire load, so samples are in place before they are read, and copied out before
 * their room is written again.
 */
#include "platform/AudioRing.h"

#include <algorithm>
#include <cstring>

namespace platform {

AudioRing::AudioRing(int capacityFrames)
    : capacity_(capacityFrames), samples_(static_cast<std::size_t>(capacityFrames) * 2) {}

std::span<float> AudioRing::Writable() {
    const std::int64_t written = written_.load(std::memory_order_relaxed);
    const auto room =
        static_cast<int>(capacity_ - (written - read_.load(std::memory_order_acquire)));
    const auto at = static_cast<int>(written % capacity_);
    // With capacity 8, 6 frames written and 3 read, 5 are free but only 2 lie before the end;
    // after their Commit the next call gives the other 3.
    const int frames = std::min(room, capacity_ - at);
    return {samples_.data() + static_cast<std::size_t>(at) * 2,
            static_cast<std::size_t>(frames) * 2};
}

void AudioRing::Commit(int frames) {
    written_.store(written_.load(std::memory_order_relaxed) + frames, std::memory_order_release);
}

int AudioRing::Available() const {
    return static_cast<int>(written_.load(std::memory_order_acquire) -
                            read_.load(std::memory_order_relaxed));
}

int AudioRing::Read(float* out, int frames) {
    const std::int64_t read = read_.load(std::memory_order_relaxed);
    const int count = std::min(frames, Available());
    const auto at = static_cast<int>(read % capacity_);
    const int first = std::min(count, capacity_ - at);
    std::memcpy(out, samples_.data() + static_cast<std::size_t>(at) * 2,
                static_cast<std::size_t>(first) * 2 * sizeof(float));
    std::memcpy(out + static_cast<std::size_t>(first) * 2, samples_.data(),
                static_cast<std::size_t>(count - first) * 2 * sizeof(float));
    read_.store(read + count, std::memory_order_release);
    return count;
}

}  // namespace platform
