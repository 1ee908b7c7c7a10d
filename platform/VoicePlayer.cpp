#include "platform/VoicePlayer.h"

#include <algorithm>

namespace platform {

namespace {
// Start frames beyond this are taken as this: far beyond any clock, and no sum with them overflows.
constexpr std::int64_t kFarthestFrame = std::int64_t{1} << 62;
}  // namespace

VoicePlayer::VoicePlayer(AudioEngine& engine) : engine_(engine), outputRate_(engine.SampleRate()) {
    // Joins last: the audio thread may render the player as soon as it is in the mix.
    inMix_ = engine_.GetMixer().Add(*this);
}

VoicePlayer::~VoicePlayer() {
    engine_.GetMixer().Remove(*this);
    delete mailbox_.exchange(nullptr);
    current_.reset();
    CatchUp();
}

bool VoicePlayer::SetTake(std::shared_ptr<const Take> take, std::string& error) {
    CatchUp();
    if (take != nullptr && take->sampleRate < 1) {
        error = "a take at " + std::to_string(take->sampleRate) + " Hz cannot be played";
        return false;
    }
    take_ = std::move(take);
    return true;
}

void VoicePlayer::Start() {
    Request(true, 0);
}

void VoicePlayer::StartAt(std::int64_t frame) {
    Request(false, std::clamp(frame, -kFarthestFrame, kFarthestFrame));
}

void VoicePlayer::Stop() {
    CatchUp();
    startRequested_ = false;
    Send(std::make_unique<Command>());
}

void VoicePlayer::Request(bool now, std::int64_t at) {
    CatchUp();
    if (take_ == nullptr || !inMix_) {
        Stop();
        return;
    }
    // The take's length in output frames, rounded to the nearest frame.
    const auto in = static_cast<std::int64_t>(take_->sampleRate);
    const auto frames = static_cast<std::int64_t>(take_->samples.size());
    const std::int64_t length = (frames * outputRate_ + in / 2) / in;
    startRequested_ = true;
    Send(std::make_unique<Command>(Command{take_, length, now, at, 0}));
    engine_.GetMixer().Wake();
}

void VoicePlayer::Send(std::unique_ptr<Command> command) {
    command->generation = ++requested_;
    // A command the audio thread has not taken yet is replaced, and freed here.
    delete mailbox_.exchange(command.release(), std::memory_order_acq_rel);
}

bool VoicePlayer::IsPlaying() const {
    CatchUp();
    return startRequested_ && ended_.load(std::memory_order_acquire) != requested_;
}

void VoicePlayer::SetVolume(float volume) {
    CatchUp();
    engine_.GetMixer().SetVolume(*this, volume);
}

void VoicePlayer::CatchUp() const {
    while (retired_.Pop()) {
    }
}

void VoicePlayer::TakeCommand(std::int64_t clock) {
    // The command played so far must find room on the way back; otherwise the next one waits
    // a block.
    if (current_ && retired_.Full())
        return;
    std::unique_ptr<Command> command(mailbox_.exchange(nullptr, std::memory_order_acq_rel));
    if (!command)
        return;
    Retire();
    current_ = std::move(command);
    start_ = current_->now ? clock : current_->at;
    done_ = current_->take == nullptr;
    if (done_)
        Retire();
}

void VoicePlayer::Retire() {
    if (current_ && !retired_.Full())
        retired_.Push(current_);
}

float VoicePlayer::Sample(std::int64_t frame) const {
    const Take& take = *current_->take;
    const auto& samples = take.samples;
    if (take.sampleRate == outputRate_)
        return samples[static_cast<std::size_t>(frame)];
    // The output frame's place in the take, as a whole sample and the fraction to the next.
    const std::int64_t place = frame * take.sampleRate;
    const auto index = static_cast<std::size_t>(place / outputRate_);
    const float fraction = static_cast<float>(place % outputRate_) / outputRate_;
    const float next = samples[std::min(index + 1, samples.size() - 1)];
    return samples[index] + (next - samples[index]) * fraction;
}

void VoicePlayer::Render(float* out, int frames) {
    // Inside Render the mixer's clock is the frame this block begins at.
    const std::int64_t clock = engine_.GetMixer().Clock();
    TakeCommand(clock);
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    const std::int64_t end = clock + frames;
    if (!done_) {
        // The take's output frame k sounds at clock frame start_ + k.
        const std::int64_t from = std::max(clock, start_);
        const std::int64_t length = current_->length;
        const std::int64_t to = std::min(end, start_ + length);
        for (std::int64_t at = from; at < to; ++at) {
            const float sample = Sample(at - start_);
            float* frame = out + (at - clock) * 2;
            frame[0] = sample;
            frame[1] = sample;
        }
        if (end >= start_ + length) {
            done_ = true;
            ended_.store(current_->generation, std::memory_order_release);
            // A take played out goes back at once, so that none is held while the output rests.
            Retire();
        }
    }
}

bool VoicePlayer::Sounding() const {
    return !done_;
}

}  // namespace platform
