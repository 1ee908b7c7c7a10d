/*
 * Renders audio on the frame loop's time: each update adds its seconds to a total, and the frames
 * newly due pass through the mixer to the sink in blocks.
 */
#include "platform/OfflineAudioEngine.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr int kBlockFrames = 4096;
}

OfflineAudioEngine::OfflineAudioEngine(FrameLoop& loop, int sampleRate, Sink sink)
    : loop_(loop),
      sampleRate_(sampleRate),
      sink_(std::move(sink)),
      start_(loop.Now()),
      block_(kBlockFrames * 2) {
    update_ =
        loop_.AddUpdate([this](double seconds) { RenderFor(seconds); }, FrameLoop::kAudioOrder);
}

OfflineAudioEngine::~OfflineAudioEngine() {
    loop_.RemoveUpdate(update_);
}

void OfflineAudioEngine::RenderFor(double seconds) {
    // Frames are counted from the total time so that rounding never drifts.
    elapsed_ += seconds;
    // At 48000 Hz, steps of 0.0166 s bring the total to 797, 1594, then 2390.
    const auto due = static_cast<std::int64_t>(std::llround(elapsed_ * sampleRate_));
    // Frames from direct Render calls count too, so updates render nothing until time catches up.
    if (due > rendered_)
        Render(static_cast<int>(due - rendered_));
}

void OfflineAudioEngine::Render(int frames) {
    while (frames > 0) {
        const int now = std::min(frames, kBlockFrames);
        mixer_.Render(block_.data(), now);
        if (sink_)
            sink_(block_.data(), now);
        rendered_ += now;
        frames -= now;
    }
}

}  // namespace platform
