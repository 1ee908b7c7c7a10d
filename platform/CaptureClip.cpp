/*
 * Reserves a capture's whole buffer up front, then only moves a write position through it. Create
 * checks the request and allocates; the capturing thread takes the unwritten tail from Space,
 * fills it and calls Commit. Commit's release store pairs with the acquire load in WritePosition,
 * so a thread that sees the new position also sees the samples below it.
 */
#include "platform/CaptureClip.h"

#include <algorithm>
#include <new>

namespace platform {

std::unique_ptr<CaptureClip> CaptureClip::Create(int seconds, int rate, std::string& error) {
    if (seconds < 1 || rate < 1) {
        error = "a capture of " + std::to_string(seconds) + " s at " + std::to_string(rate) +
                " Hz holds nothing";
        return nullptr;
    }
    // Widened before multiplying: 100000 s at 48000 Hz is 4800000000, more than a 32-bit int
    // holds.
    const std::int64_t frames = static_cast<std::int64_t>(seconds) * rate;
    if (frames > kMaxFrames) {
        error = "a capture of " + std::to_string(seconds) + " s at " + std::to_string(rate) +
                " Hz is longer than the " + std::to_string(kMaxFrames) + " samples a clip holds";
        return nullptr;
    }
    try {
        return std::unique_ptr<CaptureClip>(
            new CaptureClip(rate, std::vector<float>(static_cast<std::size_t>(frames))));
    } catch (const std::bad_alloc&) {
        error = "no memory for a capture of " + std::to_string(frames) + " samples";
        return nullptr;
    }
}

CaptureClip::CaptureClip(int rate, std::vector<float> samples)
    : rate_(rate), samples_(std::move(samples)) {}

std::span<float> CaptureClip::Space() {
    // Only the capturing thread moves the position, so its own read needs no ordering.
    const auto written = static_cast<std::size_t>(written_.load(std::memory_order_relaxed));
    return std::span<float>(samples_).subspan(written);
}

void CaptureClip::Commit(std::int64_t frames) {
    const std::int64_t written = written_.load(std::memory_order_relaxed);
    // The clamp keeps Space's offset within the buffer: with 10 frames left, committing 16 just
    // fills the clip.
    written_.store(std::min(written + frames, Frames()), std::memory_order_release);
}

}  // namespace platform
