#include "platform/Mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace platform {
namespace {

class ConstantSource : public AudioSource {
public:
    explicit ConstantSource(float value) : value_(value) {}
    void Render(float* out, int frames) override {
        for (int i = 0; i < frames * 2; ++i)
            out[i] = value_;
    }
    bool Sounding() const override { return sounding.load(); }

    std::atomic<bool> sounding{true};

private:
    float value_;
};

TEST(MixerTest, SumsSourcesEachScaledByItsVolume) {
    Mixer mixer;
    ConstantSource music(0.5f), voice(0.25f);
    std::vector<float> out(8, 9.0f);
    mixer.Render(out.data(), 4);
    EXPECT_EQ(out, std::vector<float>(8, 0.0f));

    mixer.Add(music, 0.5f);
    mixer.Add(voice);
    mixer.Render(out.data(), 4);
    EXPECT_EQ(out, std::vector<float>(8, 0.5f));

    mixer.SetVolume(voice, 0.0f);
    mixer.Remove(music);
    mixer.Render(out.data(), 4);
    EXPECT_EQ(out, std::vector<float>(8, 0.0f));
    EXPECT_FLOAT_EQ(mixer.Volume(voice), 0.0f);

    // Longer than the mixer renders at once.
    mixer.SetVolume(voice, 1.0f);
    mixer.Add(music);
    std::vector<float> longer(2 * (2 * Mixer::kBlockFrames + 3), 9.0f);
    mixer.Render(longer.data(), 2 * Mixer::kBlockFrames + 3);
    EXPECT_EQ(longer, std::vector<float>(longer.size(), 0.75f));
}

// Another source coming and going never silences or disturbs the one that stays.
TEST(MixerTest, SourcesComeAndGoWhileTheAudioThreadRendersWithoutAGap) {
    Mixer mixer;
    ConstantSource music(0.5f), voice(0.25f);
    mixer.Add(music);
    std::atomic<bool> done{false};
    std::atomic<int> wrong{0};
    std::thread audio([&] {
        std::vector<float> out(2 * 64);
        while (!done.load()) {
            mixer.Render(out.data(), 64);
            for (float sample : out)
                wrong += sample != 0.5f && sample != 0.75f;
        }
    });
    for (int i = 0; i < 2000; ++i) {
        ASSERT_TRUE(mixer.Add(voice));
        mixer.Remove(voice);
    }
    done = true;
    audio.join();
    EXPECT_EQ(wrong.load(), 0);
}

// Blocks in Render until let go, to hold the audio thread inside a block.
class HeldSource : public AudioSource {
public:
    void Render(float*, int) override {
        entered = true;
        while (!release.load())
            std::this_thread::yield();
        rendering = false;
    }
    std::atomic<bool> entered{false}, release{false}, rendering{true};
};

TEST(MixerTest, RemoveReturnsOnlyOnceTheBlockRenderingTheSourceHasEnded) {
    Mixer mixer;
    HeldSource held;
    mixer.Add(held);
    std::thread audio([&] {
        std::vector<float> out(2 * 16);
        mixer.Render(out.data(), 16);
    });
    while (!held.entered.load())
        std::this_thread::yield();
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        held.release = true;
    });
    mixer.Remove(held);
    EXPECT_FALSE(held.rendering.load());
    audio.join();
    releaser.join();
}

struct RestFixture {
    Mixer mixer;
    ConstantSource source{0.5f};
    int wakes = 0;
    std::vector<float> out = std::vector<float>(2 * 100);

    RestFixture() {
        mixer.SetWakeHandler([this] { ++wakes; });
        mixer.Add(source);
    }
    void Render(int blocks) {
        for (int i = 0; i < blocks; ++i)
            mixer.Render(out.data(), 100);
    }
};

TEST(MixerTest, RestsOnlyAfterTheQuietItWasAskedForAndWakesOnce) {
    RestFixture f;
    f.Render(5);
    EXPECT_FALSE(f.mixer.TryRest(0));
    f.source.sounding = false;
    f.Render(2);
    EXPECT_FALSE(f.mixer.TryRest(300));
    f.Render(1);
    // The wake of the Add, before any rest, is taken by the first try.
    EXPECT_FALSE(f.mixer.TryRest(300));
    EXPECT_TRUE(f.mixer.TryRest(300));
    EXPECT_EQ(f.wakes, 0);

    f.mixer.Wake();
    f.mixer.Wake();
    EXPECT_EQ(f.wakes, 1);
}

// A source that says it has something to play just before the output rests must not be left
// asleep: either the wake finds the rest and runs the handler, or the rest finds the wake.
TEST(MixerTest, AWakeJustBeforeTheRestKeepsTheOutputAwake) {
    RestFixture f;
    f.source.sounding = false;
    f.Render(3);
    EXPECT_TRUE(f.mixer.TryRest(0) || f.mixer.TryRest(0));
    f.mixer.Wake();
    EXPECT_EQ(f.wakes, 1);

    // Woken while still quiet: the next try does not rest.
    f.Render(1);
    f.mixer.Wake();
    EXPECT_FALSE(f.mixer.TryRest(0));
    EXPECT_EQ(f.wakes, 1);
}

// Wakes from the main thread while the audio thread keeps trying to rest: the handler runs
// once for each rest taken and never for one taken back, so the output and the mixer always
// agree on whether it rests.
TEST(MixerTest, EveryWakeHandlerRunEndsARestThatWasTaken) {
    RestFixture f;
    f.source.sounding = false;
    f.Render(1);
    std::atomic<int> rests{0};
    std::atomic<bool> done{false};
    std::thread audio([&] {
        // As an output does: once resting, it tries again only after the wake.
        while (!done.load()) {
            if (!f.mixer.Resting() && f.mixer.TryRest(0))
                rests.fetch_add(1);
        }
    });
    while (f.wakes < 1000)
        f.mixer.Wake();
    done = true;
    audio.join();
    EXPECT_EQ(rests.load() - f.wakes, f.mixer.Resting() ? 1 : 0);
}

}  // namespace
}  // namespace platform
