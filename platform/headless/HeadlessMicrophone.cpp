/*
 * Produces microphone samples in step with the frame loop, for takes recorded into a clip and for
 * listening without one. Start and Listen set up the shared converter, elapsed time and live tap;
 * the registered update then works out how many frames are due, pulls them through HearNext and
 * passes them to the tap, and in a take to the clip as well. The two kinds share this state, so
 * only one runs at a time: Start ends listening, and Listen is refused during a take.
 */
#include "platform/headless/HeadlessMicrophone.h"

#include <algorithm>
#include <cmath>

#include "platform/WavReader.h"

namespace platform {

HeadlessMicrophone::HeadlessMicrophone(FrameLoop& loop, FrequencyRange frequencies)
    : loop_(loop), frequencies_(frequencies) {
    update_ = loop_.AddUpdate(
        [this](double seconds) {
            CaptureFor(seconds);
            ListenFor(seconds);
        },
        FrameLoop::kAudioOrder, [this] { return recording_ || listening_; });
}

HeadlessMicrophone::~HeadlessMicrophone() {
    loop_.RemoveUpdate(update_);
}

bool HeadlessMicrophone::Hear(const std::filesystem::path& wavFile, std::string& error) {
    WavReader::Sound sound;
    if (!WavReader::Read(wavFile, sound, error))
        return false;
    input_ = std::move(sound.samples);
    inputRate_ = sound.sampleRate;
    frequencies_ = {sound.sampleRate, sound.sampleRate};
    return true;
}

const CaptureClip* HeadlessMicrophone::Start(int seconds, int rate, std::string& error) {
    // An earlier take or listening ends here even if the new take is then refused.
    recording_ = false;
    listening_ = false;
    if (!refusal_.empty()) {
        error = refusal_;
        return nullptr;
    }
    // Frees the old clip before the new one is made, so a pointer from an earlier Start is invalid
    // from here on, even when Create fails.
    clip_.reset();
    clip_ = CaptureClip::Create(seconds, rate, error);
    if (!clip_)
        return nullptr;
    recording_ = true;
    elapsed_ = 0.0;
    startedAt_ = loop_.Now();
    BeginHearing(rate);
    BeginLive(rate);
    loop_.Wake();
    return clip_.get();
}

bool HeadlessMicrophone::Listen(int rate, std::string& error) {
    if (recording_) {
        error = "a take is being recorded; what it hears reaches the live tap";
        return false;
    }
    if (rate < 1) {
        error = "cannot listen at " + std::to_string(rate) + " Hz";
        return false;
    }
    if (!refusal_.empty()) {
        error = refusal_;
        return false;
    }
    listening_ = true;
    listenRate_ = rate;
    listened_ = 0;
    elapsed_ = 0.0;
    BeginHearing(rate);
    BeginLive(rate);
    loop_.Wake();
    return true;
}

void HeadlessMicrophone::ReleaseClip() {
    recording_ = false;
    clip_.reset();
}

// At 16000 Hz and 60 frames a second the totals are 267, 533 and 800, so the frames add 267, 266
// and 267.
std::int64_t HeadlessMicrophone::DueFrames(int rate) const {
    // Counted from the capture's total time so that rounding never drifts.
    return static_cast<std::int64_t>(std::llround(elapsed_ * rate));
}

void HeadlessMicrophone::BeginHearing(int rate) {
    convert_.emplace(inputRate_ > 0 ? inputRate_ : rate, rate);
    fed_ = 0;
}

void HeadlessMicrophone::HearNext(std::span<float> out) {
    static constexpr std::size_t kSilence = 4096;
    static const std::vector<float> silence(kSilence, 0.0f);
    // A running total since hearing began, like fed_, and not the input for this call alone.
    const std::int64_t needed =
        convert_->InputFor(convert_->Made() + static_cast<std::int64_t>(out.size()));
    while (fed_ < needed) {
        const auto wanted = static_cast<std::size_t>(needed - fed_);
        // What is left of the file goes first, then silence in blocks. With 1000 samples, 900 fed
        // and 6000 needed, the passes push 100, 4096 and 904.
        const std::span<const float> part =
            static_cast<std::size_t>(fed_) < input_.size()
                ? std::span<const float>(input_).subspan(static_cast<std::size_t>(fed_))
                : std::span<const float>(silence);
        const std::span<const float> taken = part.first(std::min(wanted, part.size()));
        convert_->Push(taken);
        fed_ += static_cast<std::int64_t>(taken.size());
    }
    convert_->Pull(out);
}

std::optional<double> HeadlessMicrophone::CaptureTime(std::int64_t frame) const {
    if (!clip_ || clip_->WritePosition() == 0)
        return std::nullopt;
    return startedAt_ + static_cast<double>(frame) / clip_->Rate();
}

void HeadlessMicrophone::BeginLive(int rate) {
    tap_.Begin(rate);
    liveFrom_ = tap_.Written();
    liveStartedAt_ = loop_.Now();
}

std::optional<double> HeadlessMicrophone::LiveTime(std::int64_t tapFrame) const {
    // Tap frames before liveFrom_ came from earlier captures, whose start times are no longer
    // kept.
    if (tap_.Rate() == 0 || tapFrame < liveFrom_)
        return std::nullopt;
    return liveStartedAt_ + static_cast<double>(tapFrame - liveFrom_) / tap_.Rate();
}

void HeadlessMicrophone::CaptureFor(double seconds) {
    if (!recording_)
        return;
    elapsed_ += seconds;
    const std::int64_t due = DueFrames(clip_->Rate());
    // The frame loop is no audio thread: the clip's room is made as the frames come.
    while (clip_->WritePosition() < due && clip_->Grow()) {
        const auto space = clip_->Space();
        if (space.empty())
            break;
        const auto count = static_cast<std::size_t>(std::min<std::int64_t>(
            due - clip_->WritePosition(), static_cast<std::int64_t>(space.size())));
        HearNext(space.first(count));
        clip_->Commit(static_cast<std::int64_t>(count));
        tap_.Write(space.first(count));
    }
    // If the loop stopped for lack of room, the missed frames stay due, since due counts from the
    // start of the take.
    recording_ = !clip_->IsFull();
}

void HeadlessMicrophone::ListenFor(double seconds) {
    if (!listening_)
        return;
    elapsed_ += seconds;
    const std::int64_t due = DueFrames(listenRate_);
    // Held at 0 or more because a negative difference would turn into a huge size.
    heard_.assign(static_cast<std::size_t>(std::max<std::int64_t>(due - listened_, 0)), 0.0f);
    HearNext(heard_);
    listened_ += static_cast<std::int64_t>(heard_.size());
    tap_.Write(heard_);
}

}  // namespace platform
