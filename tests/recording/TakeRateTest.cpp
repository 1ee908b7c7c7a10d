#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "platform/WavReader.h"
#include "platform/WavWriter.h"
#include "tests/scenarios/support/HomeFixture.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr double kToneHz = 1000.0;
constexpr double kToneSeconds = 1.5;

// The moments a signal crosses zero upwards, in frames, between its crossings.
std::vector<double> UpwardCrossings(const std::vector<float>& samples, std::size_t from,
                                    std::size_t to) {
    std::vector<double> crossings;
    for (std::size_t i = from + 1; i < to; ++i) {
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f)
            crossings.push_back(static_cast<double>(i - 1) +
                                samples[i - 1] / (samples[i - 1] - samples[i]));
    }
    return crossings;
}

struct Heard {
    int rate = 0;
    double pitch = 0.0;         // Hz
    std::int64_t toneEnd = -1;  // the take's frame after the tone's last loud one
};

// A take of the headless app, whose output runs at 44.1 kHz, over a microphone that hears a
// 1 kHz tone at `micRate` for 1.5 s and silence after.
Heard TakeOfTone(int micRate) {
    HomeFixture f;
    TempFolder input;
    std::vector<float> tone(static_cast<std::size_t>(kToneSeconds * micRate));
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * kToneHz *
                                                     static_cast<double>(i) / micRate));
    std::string error;
    EXPECT_TRUE(platform::WavWriter::WriteFile(input.Path() / "tone.wav", tone, micRate, 1, error));
    EXPECT_TRUE(f.Home().Microphone().Hear(input.Path() / "tone.wav", error)) << error;
    f.Game().PlaytSong(*f.Songs()[0]);
    f.Press("Player/Record");
    f.Wait(2.0);
    f.Press("Player/Record");

    platform::WavReader::Sound take;
    EXPECT_TRUE(platform::WavReader::Read(
        f.Scene().Folder().GetFolderSaveRecord() / "tempRecorderFile.wav", take, error))
        << error;
    Heard heard{take.sampleRate};
    const auto& samples = take.samples;
    for (std::size_t i = samples.size(); i > 0; --i) {
        if (std::fabs(samples[i - 1]) > 0.25f) {
            heard.toneEnd = static_cast<std::int64_t>(i);
            break;
        }
    }
    // The middle of the tone, away from its edges.
    const auto crossings = UpwardCrossings(samples, 2000, samples.size() / 2);
    if (crossings.size() >= 2)
        heard.pitch =
            (crossings.size() - 1) * take.sampleRate / (crossings.back() - crossings.front());
    return heard;
}

// Whatever rate the microphone hears at, the take is written at the output's rate with the
// voice at its own pitch and in its own place: it ends where a take heard at the output's rate
// ends, to the millisecond.
TEST(TakeRateTest, ATakeKeepsTheVoicesPitchAndLengthAtEveryMicrophoneRate) {
    const Heard reference = TakeOfTone(44100);
    EXPECT_EQ(reference.rate, 44100);
    EXPECT_NEAR(reference.pitch, kToneHz, 1.0);
    ASSERT_GT(reference.toneEnd, 0);
    for (const int micRate : {48000, 96000}) {
        SCOPED_TRACE(micRate);
        const Heard heard = TakeOfTone(micRate);
        EXPECT_EQ(heard.rate, 44100);
        EXPECT_NEAR(heard.pitch, kToneHz, 1.0);
        EXPECT_NEAR(heard.toneEnd, reference.toneEnd, 44);
    }
}

}  // namespace
