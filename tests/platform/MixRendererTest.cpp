#include "platform/MixRenderer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace platform {
namespace {

// Frame n is (n, -n), so any gap or repeat in what the writer takes shows.
class CountingSource : public AudioSource {
public:
    void Render(float* out, int frames) override {
        for (int i = 0; i < frames; ++i, ++next_) {
            out[2 * i] = static_cast<float>(next_);
            out[2 * i + 1] = -static_cast<float>(next_);
        }
    }
    bool Sounding() const override { return sounding.load(); }

    std::atomic<bool> sounding{true};

private:
    std::int64_t next_ = 0;
};

// Takes what the renderer has, as the device's writer does, checking that it continues the
// count.
class Writer {
public:
    explicit Writer(MixRenderer& renderer) : renderer_(renderer) {}
    int Take(int frames) {
        out_.resize(static_cast<std::size_t>(frames) * 2);
        const int got = renderer_.Take(out_.data(), frames);
        for (int i = 0; i < got; ++i, ++next_) {
            EXPECT_EQ(out_[2 * i], static_cast<float>(next_));
            EXPECT_EQ(out_[2 * i + 1], -static_cast<float>(next_));
        }
        return got;
    }
    std::int64_t Next() const { return next_; }

private:
    MixRenderer& renderer_;
    std::vector<float> out_;
    std::int64_t next_ = 0;
};

TEST(MixRendererTest, RendersWhatTheWriterAskedForAndTellsItOnlyThen) {
    Mixer mixer;
    CountingSource source;
    mixer.Add(source);
    int told = 0;
    MixRenderer renderer(mixer, 128, 1'000'000, [&] { ++told; });
    Writer writer(renderer);

    struct Step {
        std::int64_t askUpTo;  // frames counted from the first
        int take;
        int availableAfterFill;
        int toldAfterFill;
    };
    const Step steps[] = {
        {0, 0, 0, 0},        // nothing asked, nothing rendered
        {100, 60, 100, 1},   // exactly what was asked
        {100, 0, 40, 1},     // asked again for the same: nothing more, and no word
        {300, 128, 128, 2},  // more than the ring holds: as much as fits
        {300, 100, 112, 3},  // the room the writer made is filled up to what was asked
        {300, 12, 12, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "asked up to " << step.askUpTo);
        renderer.Ask(step.askUpTo);
        renderer.Fill();
        EXPECT_EQ(renderer.Available(), step.availableAfterFill);
        EXPECT_EQ(told, step.toldAfterFill);
        EXPECT_EQ(writer.Take(step.take), step.take);
    }
    EXPECT_EQ(renderer.Taken(), 300);
    EXPECT_EQ(mixer.Clock(), 300);
}

TEST(MixRendererTest, RestsOnceQuietAndDrainedThenRendersAgainAtTheMixersWake) {
    Mixer mixer;
    CountingSource source;
    mixer.Add(source);
    MixRenderer renderer(mixer, 1024, 200, nullptr);
    mixer.SetWakeHandler([&] { renderer.Wake(); });
    Writer writer(renderer);

    source.sounding = false;
    // The first quiet request only takes the wake that adding the source left; the mixer rests
    // in the second, once 200 quiet frames were reached, and no more is rendered, however much
    // is asked for.
    for (int request = 0; request < 2; ++request) {
        EXPECT_FALSE(renderer.Resting());
        renderer.Ask(renderer.Taken() + renderer.Available() + 300);
        renderer.Fill();
    }
    EXPECT_TRUE(renderer.Resting());
    EXPECT_EQ(renderer.Available(), 600);
    renderer.Ask(10'000);
    renderer.Fill();
    EXPECT_EQ(renderer.Available(), 600);
    const int rendered = renderer.Available();
    // The device may stop only once the writer has what was rendered.
    EXPECT_FALSE(renderer.Drained());
    writer.Take(rendered);
    EXPECT_TRUE(renderer.Drained());

    source.sounding = true;
    mixer.Wake();
    EXPECT_FALSE(renderer.Resting());
    renderer.Fill();
    EXPECT_GT(renderer.Available(), 0);
    writer.Take(renderer.Available());
}

// The rendering thread renders while the test, as the writer, asks in sizes like the server's,
// waits for the word that frames are in, and takes them; the mixer rests and wakes meanwhile.
TEST(MixRendererTest, ARenderingThreadFeedsTheWriterEveryFrameInOrder) {
    Mixer mixer;
    CountingSource source;
    mixer.Add(source);
    std::atomic<int> told{0};
    MixRenderer renderer(mixer, 256, 512, [&] { told.fetch_add(1); });
    mixer.SetWakeHandler([&] { renderer.Wake(); });
    std::thread rendering([&] { renderer.Run(); });
    Writer writer(renderer);

    const int requests[] = {180, 37, 420, 64, 1, 255};
    int rests = 0;
    for (int round = 0; round < 400; ++round) {
        if (round % 100 == 50)
            source.sounding = false;
        if (round % 100 == 99 && renderer.Drained()) {
            ++rests;
            source.sounding = true;
            mixer.Wake();
        }
        const int request = requests[round % 6];
        renderer.Ask(writer.Next() + request);
        for (int left = request; left > 0 && !renderer.Drained();) {
            if (renderer.Available() == 0) {
                std::this_thread::yield();
                continue;
            }
            left -= writer.Take(left);
        }
    }
    renderer.Stop();
    rendering.join();
    EXPECT_GT(told.load(), 0);
    EXPECT_GT(rests, 0);
    EXPECT_GT(writer.Next(), 10'000);
}

}  // namespace
}  // namespace platform
