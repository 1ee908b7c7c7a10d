#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// A fixed-length first-in first-out ring of interleaved stereo float frames between one
// producing and one consuming thread. Neither end waits, allocates or frees once it is made.
class AudioRing {
public:
    explicit AudioRing(int capacityFrames);

    int Capacity() const { return capacity_; }

    // Producer: the free frames that follow the last one written without wrapping, as
    // interleaved samples; fill a part of them and Commit it.
    std::span<float> Writable();
    void Commit(int frames);

    // Consumer: frames written and not yet read.
    int Available() const;
    // Consumer: copies up to `frames` frames to `out` and returns how many it copied.
    int Read(float* out, int frames);
    // Frames written and read since the ring was made. Any thread.
    std::int64_t WriteCount() const { return written_.load(std::memory_order_acquire); }
    std::int64_t ReadCount() const { return read_.load(std::memory_order_acquire); }

private:
    const int capacity_;
    std::vector<float> samples_;
    // Frames written and read since the ring was made; only their owner stores them.
    std::atomic<std::int64_t> written_{0};
    std::atomic<std::int64_t> read_{0};
};

}  // namespace platform
