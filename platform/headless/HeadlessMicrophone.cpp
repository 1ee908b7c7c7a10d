/*
 * Captures audio into a clip at the pace of the frame loop instead of a real device. Start makes a
 * fresh clip and wakes the loop, whose audio update then passes each frame's duration to
 * CaptureFor while `recording_` is set. CaptureFor appends input samples, or leaves silence, until
 * the clip is full or End clears the flag. The clip outlives the capture, so its position and
 * times stay readable until the next successful Start.
 */
#include "platform/headless/HeadlessMicrophone.h"

#include <algorithm>
#include <cmath>

#include "platform/WavReader.h"

namespace platform {

HeadlessMicrophone::HeadlessMicrophone(FrameLoop& loop, FrequencyRange frequencies)
    : loop_(loop), frequencies_(frequencies) {
    update_ = loop_.AddUpdate([this](double seconds) { CaptureFor(seconds); },
                              FrameLoop::kAudioOrder, [this] { return recording_; });
}

HeadlessMicrophone::~HeadlessMicrophone() {
    loop_.RemoveUpdate(update_);
}

bool HeadlessMicrophone::Hear(const std::filesystem::path& wavFile, std::string& error) {
    WavReader::Sound sound;
    if (!WavReader::Read(wavFile, sound, error))
        return false;
    input_ = std::move(sound.samples);
    frequencies_ = {sound.sampleRate, sound.sampleRate};
    return true;
}

const CaptureClip* HeadlessMicrophone::Start(int seconds, int rate, std::string& error) {
    // Any capture under way stops here, even if this call then fails; the earlier clip stays in
    // place in that case.
    recording_ = false;
    if (!refusal_.empty()) {
        error = refusal_;
        return nullptr;
    }
    auto clip = CaptureClip::Create(seconds, rate, error);
    if (!clip)
        return nullptr;
    // This destroys the previous clip, so a pointer returned by an earlier Start is no longer
    // valid.
    clip_ = std::move(clip);
    recording_ = true;
    elapsed_ = 0.0;
    startedAt_ = loop_.Now();
    loop_.Wake();
    return clip_.get();
}

// Empty until the current clip has received its first frames. With a start at 2.0 s and a rate of
// 16000, frame 8000 maps to 2.5 s.
std::optional<double> HeadlessMicrophone::CaptureTime(std::int64_t frame) const {
    if (!clip_ || clip_->WritePosition() == 0)
        return std::nullopt;
    return startedAt_ + static_cast<double>(frame) / clip_->Rate();
}

void HeadlessMicrophone::CaptureFor(double seconds) {
    if (!recording_)
        return;
    // Frames are counted from the capture's total time so that rounding never drifts.
    elapsed_ += seconds;
    // At 16000 Hz and 1/60 s a frame, the totals due are 267, 533 and 800, so the frames add 267,
    // 266 and 267. Rounding each frame alone would give 801.
    const auto due = static_cast<std::int64_t>(std::llround(elapsed_ * clip_->Rate()));
    const std::int64_t at = clip_->WritePosition();
    const auto space = clip_->Space();
    // Limited to the room left, so a long frame near the end fills the clip and no more.
    const auto count = static_cast<std::size_t>(
        std::clamp<std::int64_t>(due - at, 0, static_cast<std::int64_t>(space.size())));
    // The clip is silent already past the end of what the microphone hears.
    if (static_cast<std::size_t>(at) < input_.size()) {
        const std::size_t heard = std::min(count, input_.size() - static_cast<std::size_t>(at));
        std::copy_n(input_.begin() + at, heard, space.begin());
    }
    clip_->Commit(static_cast<std::int64_t>(count));
    recording_ = !clip_->IsFull();
}

}  // namespace platform
