#include "platform/Mixer.h"

#include <gtest/gtest.h>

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
}

}  // namespace
}  // namespace platform
