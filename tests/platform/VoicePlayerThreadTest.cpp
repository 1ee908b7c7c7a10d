// Drives the voice player from the main thread the way the review panel does while a thread of
// its own renders the mix like an audio device. Built as well with ThreadSanitizer, which reports
// any access the two threads make to the same memory unordered.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/AudioEngine.h"
#include "platform/VoicePlayer.h"

namespace platform {
namespace {

constexpr int kRate = 48000;
constexpr int kBlockFrames = 256;

// An output whose device thread renders the mixer block after block, a little faster than real
// time, and keeps the loudest sample it heard.
class DeviceThread : public AudioEngine {
public:
    DeviceThread() : device_([this] { Run(); }) {}
    ~DeviceThread() override {
        done_ = true;
        device_.join();
    }
    int SampleRate() const override { return kRate; }
    Mixer& GetMixer() override { return mixer_; }
    std::optional<double> SpeakerTime(std::int64_t) const override { return std::nullopt; }
    float Loudest() const { return loudest_.load(); }

private:
    void Run() {
        std::vector<float> block(2 * kBlockFrames);
        while (!done_.load()) {
            mixer_.Render(block.data(), kBlockFrames);
            for (float sample : block)
                loudest_.store(std::max(loudest_.load(std::memory_order_relaxed), sample),
                               std::memory_order_relaxed);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }

    Mixer mixer_;
    std::atomic<float> loudest_{0.0f};
    std::atomic<bool> done_{false};
    std::thread device_;
};

std::shared_ptr<const VoicePlayer::Take> Tone(int rate, int count, float level) {
    return std::make_shared<VoicePlayer::Take>(
        VoicePlayer::Take{rate, std::vector<float>(static_cast<std::size_t>(count), level)});
}

// Takes are swapped, started, started at frames and stopped while the device renders; each
// take is let go of, and a short take ends by itself.
TEST(VoicePlayerThreadTest, TakesCrossToTheAudioThreadAndBackWhileItRenders) {
    DeviceThread device;
    std::vector<std::weak_ptr<const VoicePlayer::Take>> seen;
    {
        VoicePlayer player(device);
        std::string error;
        for (int round = 0; round < 200; ++round) {
            auto take = Tone(round % 2 ? 44100 : kRate, 2000 + round, 0.5f);
            seen.push_back(take);
            ASSERT_TRUE(player.SetTake(std::move(take), error)) << error;
            player.SetVolume(round % 3 ? 1.0f : 0.5f);
            if (round % 4 == 0)
                player.StartAt(device.GetMixer().Clock() + round);
            else
                player.Start();
            EXPECT_TRUE(player.IsPlaying());
            if (round % 5 == 0)
                player.Stop();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(player.SetTake(Tone(kRate, 480, 0.25f), error)) << error;
        player.SetVolume(1.0f);
        player.Start();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (player.IsPlaying() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_FALSE(player.IsPlaying());
    }
    EXPECT_GT(device.Loudest(), 0.0f);
    EXPECT_LE(device.Loudest(), 0.5f);
    for (const auto& take : seen)
        EXPECT_TRUE(take.expired());
}

}  // namespace
}  // namespace platform
