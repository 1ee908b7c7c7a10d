#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// The latest mono samples a microphone heard, for a reader on another thread while the
// capturing thread goes on: a ring of the last kFrames frames, numbered from the tap's first
// frame on. One thread writes; any thread reads, and never waits.
class LiveTap {
public:
    // Over a second at 48 kHz.
    static constexpr std::size_t kFrames = std::size_t{1} << 16;

    // Frames copied by a read: `count` frames from frame `first` on.
    struct Copied {
        std::int64_t first = 0;
        std::size_t count = 0;
    };

    LiveTap() = default;
    LiveTap(const LiveTap&) = delete;
    LiveTap& operator=(const LiveTap&) = delete;

    // The capturing side: the rate of the capture that writes from now on, and its samples.
    void Begin(int rate) { rate_.store(rate, std::memory_order_release); }
    void Write(std::span<const float> samples);

    // The rate of the capture writing, or that wrote last; 0 before the first.
    int Rate() const { return rate_.load(std::memory_order_acquire); }
    // Frames written so far, by every capture.
    std::int64_t Written() const { return written_.load(std::memory_order_acquire); }
    // Copies the frames from `from` on, as many as have been written and fit into `out`. Frames
    // the ring no longer holds are skipped: the copy then starts later than `from`.
    Copied Read(std::int64_t from, std::span<float> out) const;

private:
    std::array<std::atomic<float>, kFrames> ring_{};
    std::atomic<int> rate_{0};
    // The frames written, and those about to be: a reader finds what the writer may have
    // overwritten while it copied by the second.
    std::atomic<std::int64_t> written_{0};
    std::atomic<std::int64_t> claimed_{0};
};

}  // namespace platform
