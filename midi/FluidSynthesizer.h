#pragma once

#include <fluidsynth.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "midi/Synthesizer.h"
#include "platform/AudioEngine.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"

namespace midi {

// The FluidSynth synthesizer as a source of the app's mixer. The SoundFont loads on a thread of
// its own; the score is sequenced on the audio thread, which applies each event at its sample
// (FluidSynth itself renders in blocks of 64 frames, about 1.3 ms, the finest it can start a
// note at).
class FluidSynthesizer : public Synthesizer, public platform::AudioSource {
public:
    struct Settings {
        std::string soundFont = KARAOKE_DEFAULT_SOUNDFONT;
        float gain = 0.3f;
    };

    FluidSynthesizer(platform::AudioEngine& engine, platform::Log& log, Settings settings);
    FluidSynthesizer(const FluidSynthesizer&) = delete;
    FluidSynthesizer& operator=(const FluidSynthesizer&) = delete;
    ~FluidSynthesizer() override;

    // Blocks until the SoundFont has loaded or failed; true when it loaded.
    bool WaitUntilLoaded();

    bool IsReady() const override { return ready_.load(std::memory_order_acquire); }
    int SampleRate() const override { return sampleRate_; }
    void Start(std::shared_ptr<const SynthScore> score) override;
    void Stop() override;
    void SetPaused(bool paused) override;
    std::int64_t Position() const override;
    void SetVolume(float volume) override;

    void Render(float* out, int frames) override;

private:
    void LoadSoundFont(std::string path);
    void TakeCommand();
    void Apply(const SynthScore::Event& event);
    void ReleaseAllNotes();
    void Synthesize(float* out, int frames);

    platform::AudioEngine& engine_;
    platform::Log& log_;
    int sampleRate_;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    std::thread loader_;
    std::atomic<bool> ready_{false};

    // Handed from the main thread to the audio thread.
    std::mutex commandLock_;
    std::shared_ptr<const SynthScore> pendingScore_;
    std::atomic<std::uint64_t> requested_{0};
    std::atomic<bool> paused_{false};

    // Published by the audio thread.
    std::atomic<std::uint64_t> playingGeneration_{0};
    std::atomic<std::int64_t> position_{0};

    // Audio thread only.
    std::shared_ptr<const SynthScore> score_;
    std::size_t next_ = 0;
    std::int64_t sample_ = 0;
    bool heldPaused_ = false;
};

}  // namespace midi
