#include "midi/FluidSynthesizer.h"

#include <algorithm>
#include <cmath>

#include "midi/MidiEvent.h"

namespace midi {

namespace {

constexpr int kChannels = 16;
constexpr int kAllNotesOff = 123;
constexpr int kSustain = 64;
// FluidSynth's attenuation is in centibels.
constexpr float kGuideCentibels = 10.0f * FluidSynthesizer::kGuideDecibels;
constexpr std::uint32_t kChannelBits = 0xFF;

std::uint32_t PackGuide(int channel, GuideMode mode) {
    return static_cast<std::uint32_t>(channel) | (static_cast<std::uint32_t>(mode) << 8);
}
// Below this level (-100 dB) a block counts as silent, so a reverb tail is played out in full
// before the synthesizer rests.
constexpr float kSilence = 1e-5f;
// FluidSynth takes in what it is sent once per block it renders, through a queue with room for
// some hundred new notes (each starting voices with dozens of parameters). More notes than this
// within one block wait for the next block, so a file with thousands of notes on one tick neither
// overflows the queue (with a warning for each event that does not fit) nor holds up the audio
// thread. Other events take little room and are never held back.
constexpr int kBurstNotes = 64;
// Start frames beyond this are taken as this: far beyond any clock, and no sum with them overflows.
constexpr std::int64_t kFarthestFrame = std::int64_t{1} << 62;
constexpr int kLogLevels[] = {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG};

// FluidSynth's errors and warnings go to our log rather than to the terminal. It may call this
// on the audio thread, so the line only goes into the deferred log.
void ForwardFluidLog(int level, const char* message, void* data) {
    auto* log = static_cast<platform::DeferredLog*>(data);
    log->Write(level <= FLUID_ERR ? platform::LogLevel::Error : platform::LogLevel::Warning,
               message);
}

bool IsNote(const SynthScore::Event& event) {
    return event.command == command::kNoteOn || event.command == command::kNoteOff ||
           event.command == command::kKeyPressure;
}

bool Audible(const float* samples, int frames) {
    return std::any_of(samples, samples + static_cast<std::ptrdiff_t>(frames) * 2,
                       [](float sample) { return std::fabs(sample) > kSilence; });
}

}  // namespace

FluidSynthesizer::FluidSynthesizer(platform::AudioEngine& engine, platform::Log& log,
                                   Settings settings)
    : engine_(engine),
      log_(log),
      sampleRate_(engine.SampleRate()),
      soundFont_(std::move(settings.soundFont)),
      gain_(settings.gain) {
    engine_.GetMixer().Add(*this);
    std::string error;
    fluid_ = FluidSynthLibrary::Open(error);
    if (fluid_ == nullptr) {
        log_.Error("synthesizer: " + error);
        load_.store(Load::Failed);
        return;
    }
    // Information and debug messages are not even formatted.
    for (int level : kLogLevels) {
        const bool forwarded = level <= FLUID_WARN;
        fluid_->setLogFunction(level, forwarded ? ForwardFluidLog : nullptr,
                               forwarded ? &fluidLog_ : nullptr);
    }
    settings_ = fluid_->newSettings();
    fluid_->setNumber(settings_, "synth.sample-rate", sampleRate_);
    fluid_->setNumber(settings_, "synth.gain", settings.gain);
    fluid_->setInteger(settings_, "synth.midi-channels", kChannels);
    // Only the audio thread touches the synthesizer once the SoundFont is in.
    fluid_->setInteger(settings_, "synth.threadsafe-api", 0);
    synth_ = fluid_->newSynth(settings_);
    loader_ = std::thread(&FluidSynthesizer::LoadSoundFont, this, soundFont_);
}

FluidSynthesizer::~FluidSynthesizer() {
    engine_.GetMixer().Remove(*this);
    if (loader_.joinable())
        loader_.join();
    delete mailbox_.exchange(nullptr);
    score_.reset();
    if (fluid_ != nullptr) {
        fluid_->deleteSynth(synth_);
        fluid_->deleteSettings(settings_);
        for (int level : kLogLevels)
            fluid_->setLogFunction(level, fluid_->defaultLogFunction, nullptr);
    }
    CatchUp();
}

void FluidSynthesizer::LoadSoundFont(std::string path) {
    // FluidSynth reads a SoundFont's samples with OpenMP on every core, whose threads then spin
    // waiting for work. On the loading thread alone TimGM6mb loads in a third of the time, for a
    // twentieth of the processor time. The setting holds for work this thread starts only.
    if (fluid_->setOpenMpThreads != nullptr)
        fluid_->setOpenMpThreads(1);
    const bool loaded = fluid_->loadSoundFont(synth_, path.c_str(), 1) != FLUID_FAILED;
    ready_.store(loaded, std::memory_order_release);
    load_.store(loaded ? Load::Loaded : Load::Failed, std::memory_order_release);
}

bool FluidSynthesizer::WaitUntilLoaded() {
    if (loader_.joinable())
        loader_.join();
    CatchUp();
    return IsReady();
}

bool FluidSynthesizer::Loaded() const {
    CatchUp();
    return load_.load(std::memory_order_acquire) != Load::Loading;
}

void FluidSynthesizer::CatchUp() const {
    while (retired_.Pop()) {
    }
    fluidLog_.Flush(log_);
    const Load load = load_.load(std::memory_order_acquire);
    if (loadReported_ || load == Load::Loading)
        return;
    loadReported_ = true;
    if (load == Load::Loaded) {
        log_.Info("SoundFont loaded: " + soundFont_);
    } else {
        log_.Error("SoundFont could not be loaded: " + soundFont_);
    }
}

void FluidSynthesizer::Start(std::shared_ptr<const SynthScore> score) {
    Send(std::move(score), true, 0);
}

void FluidSynthesizer::StartAt(std::shared_ptr<const SynthScore> score, std::int64_t frame) {
    Send(std::move(score), false, std::clamp(frame, -kFarthestFrame, kFarthestFrame));
}

void FluidSynthesizer::Send(std::shared_ptr<const SynthScore> score, bool now, std::int64_t at) {
    CatchUp();
    paused_ = false;
    const bool sounds = score != nullptr;
    auto command = std::make_unique<Command>(Command{std::move(score), now, at, ++requested_});
    // A command the audio thread has not taken yet is replaced, and freed here.
    delete mailbox_.exchange(command.release(), std::memory_order_acq_rel);
    // A resting output takes a stop with the next score it wakes for.
    if (sounds)
        engine_.GetMixer().Wake();
}

void FluidSynthesizer::Stop() {
    Send(nullptr, true, 0);
}

void FluidSynthesizer::SetPaused(bool paused) {
    CatchUp();
    paused_ = paused;
    if (!paused)
        engine_.GetMixer().Wake();
}

std::int64_t FluidSynthesizer::Position() const {
    CatchUp();
    // Until the audio thread has taken the latest score, that score has not begun.
    if (playingGeneration_.load(std::memory_order_acquire) != requested_)
        return 0;
    return position_.load(std::memory_order_acquire);
}

std::int64_t FluidSynthesizer::StartFrame() const {
    CatchUp();
    if (playingGeneration_.load(std::memory_order_acquire) != requested_)
        return -1;
    return startFrame_.load(std::memory_order_relaxed);
}

void FluidSynthesizer::SetVolume(float volume) {
    CatchUp();
    engine_.GetMixer().SetVolume(*this, volume);
}

void FluidSynthesizer::SetGuide(std::optional<int> melodyChannel, GuideMode mode) {
    const bool guided = melodyChannel && *melodyChannel >= 0 && *melodyChannel < kChannels;
    guide_.store(guided ? PackGuide(*melodyChannel, mode) : PackGuide(0, GuideMode::AsWritten),
                 std::memory_order_relaxed);
}

void FluidSynthesizer::ApplyGuide(std::uint32_t guide) {
    const int channel = static_cast<int>(guide & kChannelBits);
    const auto mode = static_cast<GuideMode>(guide >> 8);
    if (mode == GuideMode::Off && mutedChannel_ != channel) {
        fluid_->controlChange(synth_, channel, kSustain, 0);
        fluid_->controlChange(synth_, channel, kAllNotesOff, 0);
    }
    mutedChannel_ = mode == GuideMode::Off ? channel : -1;
    const bool louder = mode == GuideMode::Louder;
    for (int other = 0; other < kChannels; ++other) {
        fluid_->setGenerator(synth_, other, GEN_ATTENUATION,
                             louder && other != channel ? kGuideCentibels : 0.0f);
    }
    fluid_->setGain(synth_, louder ? gain_ * std::pow(10.0f, kGuideDecibels / 20.0f) : gain_);
    appliedGuide_ = guide;
}

void FluidSynthesizer::TakeCommand() {
    // The score let go of must find room on the way back; otherwise the command waits a block.
    if (retired_.Full())
        return;
    std::unique_ptr<Command> command(mailbox_.exchange(nullptr, std::memory_order_acq_rel));
    if (!command)
        return;
    std::swap(score_, command->score);
    fluid_->systemReset(synth_);
    appliedGuide_.reset();
    next_ = 0;
    sample_ = 0;
    burst_ = 0;
    heldPaused_ = false;
    std::int64_t first = -1;
    if (score_) {
        // Inside Render the mixer's clock is the frame this block begins at.
        const std::int64_t clock = engine_.GetMixer().Clock();
        first = command->now ? clock : command->at;
        sample_ = clock - first;
        SkipTo(sample_);
        AlignBlocks();
    }
    position_.store(std::max<std::int64_t>(sample_, 0), std::memory_order_relaxed);
    startFrame_.store(first, std::memory_order_relaxed);
    playingGeneration_.store(command->generation, std::memory_order_release);
    retired_.Push(command);
}

void FluidSynthesizer::SkipTo(std::int64_t sample) {
    const auto& events = score_->events;
    for (; next_ < events.size() && events[next_].sample < sample; ++next_) {
        if (!IsNote(events[next_]))
            Apply(events[next_]);
    }
}

void FluidSynthesizer::AlignBlocks() {
    const auto block = static_cast<std::int64_t>(kFluidBlockFrames);
    const auto frames = static_cast<int>(((sample_ - synthesized_) % block + block) % block);
    if (frames > 0)
        Synthesize(dropped_.data(), frames);
}

void FluidSynthesizer::Apply(const SynthScore::Event& e) {
    switch (e.command) {
        case command::kNoteOn:
            if (e.channel != mutedChannel_)
                fluid_->noteOn(synth_, e.channel, e.data1, e.data2);
            break;
        case command::kNoteOff:
            fluid_->noteOff(synth_, e.channel, e.data1);
            break;
        case command::kKeyPressure:
            fluid_->keyPressure(synth_, e.channel, e.data1, e.data2);
            break;
        case command::kControlChange:
            fluid_->controlChange(synth_, e.channel, e.data1, e.data2);
            break;
        case command::kProgramChange:
            fluid_->programChange(synth_, e.channel, e.data1);
            break;
        case command::kChannelPressure:
            fluid_->channelPressure(synth_, e.channel, e.data1);
            break;
        case command::kPitchBend:
            fluid_->pitchBend(synth_, e.channel, e.data1 | (e.data2 << 7));
            break;
        case command::kSysEx: {
            const auto& data = score_->sysex[e.sysex];
            std::size_t length = data.size();
            if (length > 0 && data[length - 1] == 0xF7)
                --length;
            if (length > 0) {
                fluid_->sysex(synth_, reinterpret_cast<const char*>(data.data()),
                              static_cast<int>(length), nullptr, nullptr, nullptr, 0);
                // A GM or GS reset message resets the channels' attenuation with them.
                if (appliedGuide_)
                    ApplyGuide(*appliedGuide_);
            }
            break;
        }
        default:
            break;
    }
}

void FluidSynthesizer::ReleaseAllNotes() {
    for (int channel = 0; channel < kChannels; ++channel) {
        fluid_->controlChange(synth_, channel, kSustain, 0);
        fluid_->controlChange(synth_, channel, kAllNotesOff, 0);
    }
}

void FluidSynthesizer::Synthesize(float* out, int frames) {
    fluid_->writeFloat(synth_, frames, out, 0, 2, out, 1, 2);
    synthesized_ += frames;
}

bool FluidSynthesizer::Scheduled() const {
    return score_ && !heldPaused_ && sample_ < score_->endSample;
}

bool FluidSynthesizer::Sounding() const {
    return IsReady() && (Scheduled() || audible_);
}

void FluidSynthesizer::Render(float* out, int frames) {
    if (!IsReady()) {
        std::fill(out, out + frames * 2, 0.0f);
        return;
    }
    TakeCommand();
    if (const std::uint32_t guide = guide_.load(std::memory_order_relaxed); guide != appliedGuide_)
        ApplyGuide(guide);
    const bool paused = paused_.load(std::memory_order_relaxed);
    if (paused != heldPaused_) {
        if (paused)
            ReleaseAllNotes();
        heldPaused_ = paused;
    }
    // With nothing to play and nothing left ringing, FluidSynth rests too.
    if (!Scheduled() && !audible_) {
        std::fill(out, out + frames * 2, 0.0f);
        return;
    }
    if (!score_ || paused) {
        Synthesize(out, frames);
    } else {
        Play(out, frames);
    }
    audible_ = fluid_->activeVoices(synth_) > 0 || Audible(out, frames);
}

void FluidSynthesizer::Play(float* out, int frames) {
    const auto& events = score_->events;
    int done = 0;
    while (done < frames) {
        while (next_ < events.size() && events[next_].sample <= sample_) {
            const bool note = events[next_].command == command::kNoteOn;
            if (note && burst_ == kBurstNotes)
                break;
            burst_ += note;
            Apply(events[next_++]);
        }
        std::int64_t until = sample_ + (frames - done);
        const auto blockFrames = static_cast<int>(synthesized_ % kFluidBlockFrames);
        if (next_ < events.size()) {
            // Events held back by the burst limit go in once FluidSynth has rendered a block.
            const bool held = events[next_].sample <= sample_;
            until = std::min(
                until, held ? sample_ + kFluidBlockFrames - blockFrames : events[next_].sample);
        }
        const int now = static_cast<int>(until - sample_);
        Synthesize(out + done * 2, now);
        done += now;
        sample_ += now;
        if (blockFrames + now >= kFluidBlockFrames)
            burst_ = 0;
    }
    position_.store(std::max<std::int64_t>(sample_, 0), std::memory_order_release);
}

}  // namespace midi
