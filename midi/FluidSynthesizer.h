#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "midi/FluidSynthLibrary.h"
#include "midi/Synthesizer.h"
#include "platform/AudioEngine.h"
#include "platform/AudioSource.h"
#include "platform/DeferredLog.h"
#include "platform/Log.h"
#include "platform/SingleProducerQueue.h"

namespace midi {

// The FluidSynth synthesizer as a source of the app's mixer. FluidSynth's library is opened with
// the first synthesizer, and the SoundFont loads on a thread of its own; the score is sequenced
// on the audio thread, which applies each event at its sample and places the score's first
// sample on a frame of the mixer's clock. FluidSynth itself renders in blocks of 64 frames (about
// 1.3 ms, the finest it can start a note at); its blocks are kept on the score's multiples of 64,
// so that the notes of a score land on the same of its frames whenever it starts (only the
// reverb and chorus, which FluidSynth modulates on its own time, differ). Scores reach the audio
// thread through a mailbox and come back through a queue, so the audio thread never waits,
// allocates or frees; what FluidSynth logs is held in a deferred log and written out by the
// main-thread calls. Only one synthesizer at a time receives FluidSynth's messages (the newest).
// Construct, call and destroy it on the main thread.
class FluidSynthesizer : public Synthesizer, public platform::AudioSource {
public:
    struct Settings {
        std::string soundFont = KARAOKE_DEFAULT_SOUNDFONT;
        float gain = 0.3f;
    };

    FluidSynthesizer(platform::AudioEngine& engine, platform::Log& log, Settings settings);
    FluidSynthesizer(const FluidSynthesizer&) = delete;
    FluidSynthesizer& operator=(const FluidSynthesizer&) = delete;
    // Leaves the mixer first, so the audio thread never touches a destroyed synthesizer.
    ~FluidSynthesizer() override;

    // Blocks until the SoundFont has loaded or failed; true when it loaded.
    bool WaitUntilLoaded();
    // Without blocking: true once the SoundFont has loaded or failed (IsReady tells which).
    bool Loaded() const;

    bool IsReady() const override { return ready_.load(std::memory_order_acquire); }
    int SampleRate() const override { return sampleRate_; }
    void Start(std::shared_ptr<const SynthScore> score) override;
    void StartAt(std::shared_ptr<const SynthScore> score, std::int64_t frame) override;
    void Stop() override;
    void SetPaused(bool paused) override;
    // Read every frame while a song plays, so it also writes out what was logged meanwhile.
    std::int64_t Position() const override;
    std::int64_t StartFrame() const override;
    void SetVolume(float volume) override;
    // Louder raises the melody by kGuideDecibels against the rest: the others are attenuated by
    // that much and the synthesizer's gain raised by as much, since FluidSynth attenuates a
    // voice but never amplifies it. Off plays no new note of the melody channel and releases
    // its sounding ones.
    void SetGuide(std::optional<int> melodyChannel, GuideMode mode) override;
    static constexpr float kGuideDecibels = 6.0f;

    void Render(float* out, int frames) override;
    // While a score plays on to its end, and until what it left ringing has died away.
    bool Sounding() const override;

private:
    // What the main thread asks the audio thread to play, and, once swapped, what it let go of.
    struct Command {
        std::shared_ptr<const SynthScore> score;
        bool now = true;      // the first sample at the first frame of the block that takes it
        std::int64_t at = 0;  // otherwise the clock frame of the first sample
        std::uint64_t generation = 0;
    };
    enum class Load { Loading, Loaded, Failed };
    static constexpr int kFluidBlockFrames = 64;

    void LoadSoundFont(std::string path);
    // Main thread: frees what the audio thread let go of and writes out what was logged.
    void CatchUp() const;
    void Send(std::shared_ptr<const SynthScore> score, bool now, std::int64_t at);
    void TakeCommand();
    // Applies the channel settings of the events before score sample `sample`, skipping notes.
    void SkipTo(std::int64_t sample);
    // Drops what FluidSynth holds of its current block, and renders up to one block into
    // nothing, so that its next block begins on one of the score's multiples of 64.
    void AlignBlocks();
    void Apply(const SynthScore::Event& event);
    void ReleaseAllNotes();
    // Audio thread: puts the guide asked for into FluidSynth, after a reset also when it is the
    // one in place.
    void ApplyGuide(std::uint32_t guide);
    // Renders the score, applying each event at its sample.
    void Play(float* out, int frames);
    void Synthesize(float* out, int frames);
    // A score is playing, not paused, and has not reached its end.
    bool Scheduled() const;

    platform::AudioEngine& engine_;
    platform::Log& log_;
    int sampleRate_;
    std::string soundFont_;
    const FluidSynthLibrary* fluid_ = nullptr;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    std::thread loader_;
    std::atomic<Load> load_{Load::Loading};
    std::atomic<bool> ready_{false};

    // Written by whichever thread calls FluidSynth at the time, flushed on the main thread.
    mutable platform::DeferredLog fluidLog_{"synthesizer: "};
    mutable bool loadReported_ = false;

    // Handed from the main thread to the audio thread and back.
    std::atomic<Command*> mailbox_{nullptr};
    mutable platform::SingleProducerQueue<std::unique_ptr<Command>, 4> retired_;
    std::uint64_t requested_ = 0;
    std::atomic<bool> paused_{false};
    // The melody channel (0 to 15) in the low byte, the GuideMode above it.
    std::atomic<std::uint32_t> guide_{0};
    float gain_;

    // Published by the audio thread.
    std::atomic<std::uint64_t> playingGeneration_{0};
    std::atomic<std::int64_t> position_{0};
    std::atomic<std::int64_t> startFrame_{-1};

    // Audio thread only.
    std::shared_ptr<const SynthScore> score_;
    std::size_t next_ = 0;
    // The score's sample at the next frame rendered; below 0 while its start is still ahead.
    std::int64_t sample_ = 0;
    // Frames FluidSynth has rendered since it was made: where its blocks begin.
    std::int64_t synthesized_ = 0;
    std::array<float, 2 * kFluidBlockFrames> dropped_{};
    // Notes sent to FluidSynth since it surely took in its event queue.
    int burst_ = 0;
    bool heldPaused_ = false;
    // The guide in FluidSynth; none after a reset.
    std::optional<std::uint32_t> appliedGuide_;
    int mutedChannel_ = -1;
    bool audible_ = false;
};

}  // namespace midi
