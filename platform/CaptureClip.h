#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

// The fixed-length mono clip a microphone capture fills, with its write position. One capturing
// thread writes into the space left and commits what it wrote; any thread reads the write
// position, and the samples below it are complete once it has been read.
class CaptureClip {
public:
    // The longest clip made: an hour at 48 kHz, about 700 MB of samples.
    static constexpr std::int64_t kMaxFrames = 3600LL * 48000;

    // A silent clip `seconds` long at `rate` Hz; null, with a message in `error`, for a length
    // or rate of 0 or less, a clip longer than kMaxFrames, or one the memory cannot hold.
    static std::unique_ptr<CaptureClip> Create(int seconds, int rate, std::string& error);

    CaptureClip(const CaptureClip&) = delete;
    CaptureClip& operator=(const CaptureClip&) = delete;

    int Rate() const { return rate_; }
    int Channels() const { return 1; }
    // The clip's whole length in frames.
    std::int64_t Frames() const { return static_cast<std::int64_t>(samples_.size()); }
    // Frames captured so far.
    std::int64_t WritePosition() const { return written_.load(std::memory_order_acquire); }
    bool IsFull() const { return WritePosition() == Frames(); }

    // The capturing side: the part of the clip not yet written, and the commit of the first
    // `frames` of it once they hold their samples.
    std::span<float> Space();
    void Commit(std::int64_t frames);

    // The whole clip, silence past the write position. Only the samples below the write
    // position may be read while a capture still writes into it.
    std::span<const float> Samples() const { return samples_; }

private:
    CaptureClip(int rate, std::vector<float> samples);

    int rate_;
    std::vector<float> samples_;
    std::atomic<std::int64_t> written_{0};
};

}  // namespace platform
