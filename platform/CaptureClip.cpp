/*
 * Stores a recording in separately mapped parts behind a table of slots whose size never changes,
 * so one thread can make room while another writes. Grow fills slots ahead of the write position
 * and publishes them through made_. Space hands out room in a published part, and Commit publishes
 * the samples through written_. Append does the work of both sides on one thread, and Parts gives
 * back what was committed.
 */
#include "platform/CaptureClip.h"

#include <algorithm>
#include <new>

#include <sys/mman.h>

namespace platform {

std::unique_ptr<CaptureClip> CaptureClip::Create(int seconds, int rate, std::string& error) {
    if (seconds < 1 || rate < 1) {
        error = "a capture of " + std::to_string(seconds) + " s at " + std::to_string(rate) +
                " Hz holds nothing";
        return nullptr;
    }
    // Widened before multiplying, so that a large length and rate cannot overflow int ahead of the
    // check against kMaxFrames.
    const std::int64_t frames = static_cast<std::int64_t>(seconds) * rate;
    if (frames > kMaxFrames) {
        error = "a capture of " + std::to_string(seconds) + " s at " + std::to_string(rate) +
                " Hz is longer than the " + std::to_string(kMaxFrames) + " samples a clip holds";
        return nullptr;
    }
    // Memory can run out in two ways, a bad_alloc from the clip or its slot table and a false from
    // Grow; both end in the message below.
    try {
        auto clip = std::unique_ptr<CaptureClip>(new CaptureClip(rate, frames));
        if (clip->Grow())
            return clip;
    } catch (const std::bad_alloc&) {
    }
    error = "no memory for a capture of " + std::to_string(frames) + " samples";
    return nullptr;
}

// The slot count rounds up: one second at 11025 Hz has parts of 5512 frames and needs 3 slots, the
// last for a single frame.
CaptureClip::CaptureClip(int rate, std::int64_t frames)
    : rate_(rate),
      frames_(frames),
      parts_(static_cast<std::size_t>((frames + PartFrames() - 1) / PartFrames())) {}

bool CaptureClip::Grow() {
    const std::int64_t wanted =
        std::min(WritePosition() + static_cast<std::int64_t>(kSecondsAhead) * rate_, frames_);
    // At 48 kHz with 30000 frames written, room is wanted up to frame 78000, which takes 4 parts
    // of 24000.
    const auto needed = static_cast<std::size_t>((wanted + PartFrames() - 1) / PartFrames());
    std::size_t made = made_.load(std::memory_order_relaxed);
    for (; made < needed; ++made) {
        parts_[made] = MakePart(static_cast<std::size_t>(PartFrames()));
        if (!parts_[made])
            return false;
        // The part is handed to the capturing side only once it is in its slot.
        made_.store(made + 1, std::memory_order_release);
    }
    return true;
}

CaptureClip::Part CaptureClip::MakePart(std::size_t frames) {
    const std::size_t bytes = frames * sizeof(float);
    void* pages =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure with MAP_FAILED, not null, so it is turned into the null part that Grow
    // tests for.
    if (pages == MAP_FAILED)
        return Part(nullptr, Unmap{});
    return Part(static_cast<float*>(pages), Unmap{bytes});
}

void CaptureClip::Unmap::operator()(float* part) const {
    ::munmap(part, bytes);
}

std::size_t CaptureClip::BytesHeld() const {
    return made_.load(std::memory_order_acquire) * static_cast<std::size_t>(PartFrames()) *
           sizeof(float);
}

std::span<float> CaptureClip::Space() {
    // Only the capturing thread moves the position, so its own read needs no ordering.
    const std::int64_t written = written_.load(std::memory_order_relaxed);
    const auto part = static_cast<std::size_t>(written / PartFrames());
    // The acquire pairs with the release in Grow, so a part counted in made_ also has its pointer
    // visible in its slot.
    if (written == frames_ || part >= made_.load(std::memory_order_acquire))
        return {};
    const std::int64_t at = written % PartFrames();
    // Every part is mapped at full size, so in the last one the clip's end may come before the
    // part's.
    const std::int64_t room = std::min(PartFrames() - at, frames_ - written);
    return {parts_[part].get() + at, static_cast<std::size_t>(room)};
}

void CaptureClip::Commit(std::int64_t frames) {
    const std::int64_t written = written_.load(std::memory_order_relaxed);
    written_.store(std::min(written + frames, Frames()), std::memory_order_release);
}

std::int64_t CaptureClip::Append(std::span<const float> samples) {
    std::int64_t wrote = 0;
    while (!samples.empty()) {
        // The result can be ignored: parts made before a failure are still filled, and the loop
        // ends once Space is empty.
        Grow();
        const std::span<float> space = Space();
        if (space.empty())
            break;
        const std::size_t count = std::min(space.size(), samples.size());
        std::copy_n(samples.begin(), count, space.begin());
        Commit(static_cast<std::int64_t>(count));
        samples = samples.subspan(count);
        wrote += static_cast<std::int64_t>(count);
    }
    return wrote;
}

std::vector<std::span<const float>> CaptureClip::Parts(std::int64_t from, std::int64_t to) const {
    std::vector<std::span<const float>> parts;
    to = std::min(to, WritePosition());
    while (from < to) {
        const std::int64_t at = from % PartFrames();
        // At 48 kHz, frames 20000 to 50000 come as spans of 4000, 24000 and 2000.
        const std::int64_t count = std::min(PartFrames() - at, to - from);
        parts.emplace_back(parts_[static_cast<std::size_t>(from / PartFrames())].get() + at,
                           static_cast<std::size_t>(count));
        from += count;
    }
    return parts;
}

}  // namespace platform
