#include "midi/FluidSynthesizer.h"

#include <algorithm>

#include "midi/MidiEvent.h"

namespace midi {

namespace {

constexpr int kChannels = 16;
constexpr int kAllNotesOff = 123;
constexpr int kSustain = 64;

// FluidSynth's own messages go to our log rather than to the terminal.
void ForwardFluidLog(int level, const char* message, void* data) {
    auto* log = static_cast<platform::Log*>(data);
    if (level <= FLUID_ERR) {
        log->Error(std::string("synthesizer: ") + message);
    } else if (level == FLUID_WARN) {
        log->Warning(std::string("synthesizer: ") + message);
    }
}

}  // namespace

FluidSynthesizer::FluidSynthesizer(platform::AudioEngine& engine, platform::Log& log,
                                   Settings settings)
    : engine_(engine), log_(log), sampleRate_(engine.SampleRate()) {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
        fluid_set_log_function(level, ForwardFluidLog, &log_);
    }
    settings_ = new_fluid_settings();
    fluid_settings_setnum(settings_, "synth.sample-rate", sampleRate_);
    fluid_settings_setnum(settings_, "synth.gain", settings.gain);
    fluid_settings_setint(settings_, "synth.midi-channels", kChannels);
    // Only the audio thread touches the synthesizer once the SoundFont is in.
    fluid_settings_setint(settings_, "synth.threadsafe-api", 0);
    synth_ = new_fluid_synth(settings_);
    engine_.GetMixer().Add(*this);
    loader_ = std::thread(&FluidSynthesizer::LoadSoundFont, this, std::move(settings.soundFont));
}

FluidSynthesizer::~FluidSynthesizer() {
    engine_.GetMixer().Remove(*this);
    if (loader_.joinable())
        loader_.join();
    delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
}

void FluidSynthesizer::LoadSoundFont(std::string path) {
    if (fluid_synth_sfload(synth_, path.c_str(), 1) == FLUID_FAILED) {
        log_.Error("SoundFont could not be loaded: " + path);
    } else {
        log_.Info("SoundFont loaded: " + path);
        ready_.store(true, std::memory_order_release);
    }
}

bool FluidSynthesizer::WaitUntilLoaded() {
    if (loader_.joinable())
        loader_.join();
    return IsReady();
}

void FluidSynthesizer::Start(std::shared_ptr<const SynthScore> score) {
    std::lock_guard lock(commandLock_);
    pendingScore_ = std::move(score);
    paused_ = false;
    requested_.fetch_add(1, std::memory_order_release);
}

void FluidSynthesizer::Stop() {
    Start(nullptr);
}

void FluidSynthesizer::SetPaused(bool paused) {
    paused_ = paused;
}

std::int64_t FluidSynthesizer::Position() const {
    // Until the audio thread has taken the latest score, that score has not begun.
    if (playingGeneration_.load(std::memory_order_acquire) != requested_.load())
        return 0;
    return position_.load(std::memory_order_acquire);
}

void FluidSynthesizer::SetVolume(float volume) {
    engine_.GetMixer().SetVolume(*this, volume);
}

void FluidSynthesizer::TakeCommand() {
    const std::uint64_t requested = requested_.load(std::memory_order_acquire);
    if (requested == playingGeneration_.load(std::memory_order_relaxed))
        return;
    std::unique_lock lock(commandLock_, std::try_to_lock);
    if (!lock.owns_lock())
        return;
    score_ = std::move(pendingScore_);
    fluid_synth_system_reset(synth_);
    next_ = 0;
    sample_ = 0;
    heldPaused_ = false;
    position_.store(0, std::memory_order_relaxed);
    playingGeneration_.store(requested_.load(), std::memory_order_release);
}

void FluidSynthesizer::Apply(const SynthScore::Event& e) {
    switch (e.command) {
        case command::kNoteOn:
            fluid_synth_noteon(synth_, e.channel, e.data1, e.data2);
            break;
        case command::kNoteOff:
            fluid_synth_noteoff(synth_, e.channel, e.data1);
            break;
        case command::kKeyPressure:
            fluid_synth_key_pressure(synth_, e.channel, e.data1, e.data2);
            break;
        case command::kControlChange:
            fluid_synth_cc(synth_, e.channel, e.data1, e.data2);
            break;
        case command::kProgramChange:
            fluid_synth_program_change(synth_, e.channel, e.data1);
            break;
        case command::kChannelPressure:
            fluid_synth_channel_pressure(synth_, e.channel, e.data1);
            break;
        case command::kPitchBend:
            fluid_synth_pitch_bend(synth_, e.channel, e.data1 | (e.data2 << 7));
            break;
        case command::kSysEx: {
            const auto& data = score_->sysex[e.sysex];
            std::size_t length = data.size();
            if (length > 0 && data[length - 1] == 0xF7)
                --length;
            if (length > 0) {
                fluid_synth_sysex(synth_, reinterpret_cast<const char*>(data.data()),
                                  static_cast<int>(length), nullptr, nullptr, nullptr, 0);
            }
            break;
        }
        default:
            break;
    }
}

void FluidSynthesizer::ReleaseAllNotes() {
    for (int channel = 0; channel < kChannels; ++channel) {
        fluid_synth_cc(synth_, channel, kSustain, 0);
        fluid_synth_cc(synth_, channel, kAllNotesOff, 0);
    }
}

void FluidSynthesizer::Synthesize(float* out, int frames) {
    fluid_synth_write_float(synth_, frames, out, 0, 2, out, 1, 2);
}

void FluidSynthesizer::Render(float* out, int frames) {
    if (!IsReady()) {
        std::fill(out, out + frames * 2, 0.0f);
        return;
    }
    TakeCommand();
    const bool paused = paused_.load(std::memory_order_relaxed);
    if (paused != heldPaused_) {
        if (paused)
            ReleaseAllNotes();
        heldPaused_ = paused;
    }
    if (!score_ || paused) {
        Synthesize(out, frames);
        return;
    }
    const auto& events = score_->events;
    int done = 0;
    while (done < frames) {
        while (next_ < events.size() && events[next_].sample <= sample_)
            Apply(events[next_++]);
        std::int64_t until = sample_ + (frames - done);
        if (next_ < events.size())
            until = std::min(until, events[next_].sample);
        const int now = static_cast<int>(until - sample_);
        Synthesize(out + done * 2, now);
        done += now;
        sample_ += now;
    }
    position_.store(sample_, std::memory_order_release);
}

}  // namespace midi
