#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

// The mono clip a microphone capture fills, up to a longest length, with its write position. It
// holds what was captured and little more: its samples come in parts of half a second, which
// the owner's thread makes ahead of need with Grow, so that the capturing thread never
// allocates. One capturing thread writes into the space left and commits what it wrote; any
// thread reads the write position, and the samples below it are complete once it has been read.
class CaptureClip {
public:
    // The longest clip made: an hour at 48 kHz, about 700 MB of samples.
    static constexpr std::int64_t kMaxFrames = 3600LL * 48000;
    // Seconds of room Grow keeps made beyond the write position.
    static constexpr int kSecondsAhead = 1;

    // An empty clip of at most `seconds` at `rate` Hz, with its first room made; null, with a
    // message in `error`, for a length or rate of 0 or less, a clip longer than kMaxFrames, or
    // one whose first room the memory cannot hold.
    static std::unique_ptr<CaptureClip> Create(int seconds, int rate, std::string& error);

    CaptureClip(const CaptureClip&) = delete;
    CaptureClip& operator=(const CaptureClip&) = delete;

    int Rate() const { return rate_; }
    int Channels() const { return 1; }
    // The clip's longest length in frames.
    std::int64_t Frames() const { return frames_; }
    // Frames captured so far.
    std::int64_t WritePosition() const { return written_.load(std::memory_order_acquire); }
    bool IsFull() const { return WritePosition() == Frames(); }

    // The owner's side: makes parts until kSecondsAhead of room lies beyond the write position
    // (or the clip's end). False when the memory holds no more; what is made stays.
    bool Grow();
    // The bytes of samples made so far (resident once written).
    std::size_t BytesHeld() const;

    // The capturing side: the room made and not yet written, up to the end of the part it
    // falls in (empty when the owner has not made it yet), and the commit of the first
    // `frames` of it once they hold their samples.
    std::span<float> Space();
    void Commit(std::int64_t frames);

    // For a writer on the owner's thread: grows the clip as it goes and writes `samples`, as many
    // as fit before its end or the memory's; how many it wrote.
    std::int64_t Append(std::span<const float> samples);

    // The captured samples from frame `from` to frame `to`, in order, one span per part. Only
    // the samples below the write position may be read while a capture still writes.
    std::vector<std::span<const float>> Parts(std::int64_t from, std::int64_t to) const;

private:
    CaptureClip(int rate, std::int64_t frames);
    // Half a second.
    std::int64_t PartFrames() const { return std::max<std::int64_t>(rate_ / 2, 1); }

    int rate_;
    std::int64_t frames_;
    // A part's pages, mapped from the system on their own, so that they are resident only once
    // written and given back as soon as the clip goes (a heap would keep them).
    struct Unmap {
        std::size_t bytes = 0;
        void operator()(float* part) const;
    };
    using Part = std::unique_ptr<float[], Unmap>;
    static Part MakePart(std::size_t frames);

    // One slot per part of the longest clip, made once, so that a part's making never moves
    // what the capturing side reads.
    std::vector<Part> parts_;
    // Parts made; the capturing side reads only those below it.
    std::atomic<std::size_t> made_{0};
    std::atomic<std::int64_t> written_{0};
};

}  // namespace platform
