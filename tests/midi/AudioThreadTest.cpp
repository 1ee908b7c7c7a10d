// Drives the synthesizer from the main thread the way the app does, while a thread of its own
// renders the mix like an audio device and other sources come and go. Built as well with
// ThreadSanitizer, which reports any access the two threads make to the same memory unordered.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "midi/FluidSynthesizer.h"
#include "midi/MidiEvent.h"
#include "platform/AudioEngine.h"
#include "platform/headless/MemoryLog.h"

namespace midi {
namespace {

constexpr int kRate = 48000;
constexpr int kBlockFrames = 256;

// An output whose device thread renders the mixer block after block, a little faster than real
// time.
class ThreadedEngine : public platform::AudioEngine {
public:
    ThreadedEngine() : device_([this] { Run(); }) {}
    ~ThreadedEngine() override {
        done_ = true;
        device_.join();
    }
    int SampleRate() const override { return kRate; }
    platform::Mixer& GetMixer() override { return mixer_; }
    std::optional<double> SpeakerTime(std::int64_t) const override { return std::nullopt; }

private:
    void Run() {
        std::vector<float> block(2 * kBlockFrames);
        while (!done_.load()) {
            mixer_.Render(block.data(), kBlockFrames);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }

    platform::Mixer mixer_;
    std::atomic<bool> done_{false};
    std::thread device_;
};

class Beep : public platform::AudioSource {
public:
    void Render(float* out, int frames) override {
        for (int i = 0; i < 2 * frames; ++i)
            out[i] = (i / 64) % 2 ? 0.1f : -0.1f;
    }
};

std::shared_ptr<const SynthScore> Scale(int program) {
    auto score = std::make_shared<SynthScore>();
    score->events.push_back({0, command::kProgramChange, 0, static_cast<std::uint8_t>(program)});
    for (int i = 0; i < 40; ++i) {
        const auto key = static_cast<std::uint8_t>(48 + i % 24);
        score->events.push_back({i * 1200, command::kNoteOn, 0, key, 100});
        score->events.push_back({i * 1200 + 1000, command::kNoteOff, 0, key, 0});
    }
    score->endSample = 40 * 1200;
    return score;
}

void Sleep(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

TEST(AudioThreadTest, PlayPauseStopAndChangeSongsWhileSourcesComeAndGo) {
    ThreadedEngine engine;
    platform::MemoryLog log;
    Beep voice;
    {
        // Destroyed while its SoundFont is still loading.
        FluidSynthesizer loading(engine, log, {});
    }
    for (int synthesizer = 0; synthesizer < 2; ++synthesizer) {
        FluidSynthesizer synth(engine, log, {});
        while (!synth.Loaded())
            Sleep(1);
        ASSERT_TRUE(synth.IsReady());
        for (int round = 0; round < 6; ++round) {
            synth.Start(Scale(round));
            engine.GetMixer().Add(voice, 0.5f);
            Sleep(5);
            synth.SetPaused(true);
            engine.GetMixer().Remove(voice);
            Sleep(2);
            synth.SetPaused(false);
            synth.SetVolume(0.8f);
            synth.SetGuide(0, static_cast<GuideMode>(round % 3));
            const auto started = std::chrono::steady_clock::now();
            while (synth.Position() == 0 &&
                   std::chrono::steady_clock::now() - started < std::chrono::seconds(60)) {
                Sleep(1);
            }
            EXPECT_GT(synth.Position(), 0);
            // A start ahead of the clock, or one already passed, the next score at a frame.
            const std::int64_t frame = engine.GetMixer().Clock() + (round % 2 ? 2000 : -300);
            synth.StartAt(Scale(round + 1), frame);
            while (synth.StartFrame() == -1 &&
                   std::chrono::steady_clock::now() - started < std::chrono::seconds(60)) {
                Sleep(1);
            }
            EXPECT_EQ(synth.StartFrame(), frame);
            Sleep(3);
            synth.Stop();
            Sleep(1);
            EXPECT_EQ(synth.StartFrame(), -1);
        }
        // Destroyed while its last score plays and the device renders.
        synth.Start(Scale(7));
        Sleep(3);
    }
}

}  // namespace
}  // namespace midi
