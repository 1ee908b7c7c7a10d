/*
 * Feeds synthetic captures to the latency analysis and checks the delay it measures, the number of
 * tones it hears and the message it gives. Heard mixes the calibration tone into noise at chosen
 * offsets and records where each tone was due. Analyse gets both, and its answer is compared with
 * the offset that was put in. One test covers equal offsets for all six tones, the other missing
 * tones, noise and a tone out of line.
 */
#include "recording/LatencyCalibration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using recording::LatencyCalibration;

// At this rate 48 frames are one millisecond, so the 168 frames used below are 3.5 ms.
constexpr int kRate = 48000;

struct Capture {
    std::vector<float> samples;
    std::vector<double> expected;  // where the reported latencies put each tone
};

// A capture of the tones, each heard `late[i]` frames after where it was due (none: not heard),
// under a little noise, at half the level played.
Capture Heard(const std::vector<std::optional<int>>& late, float noise = 0.01f) {
    const std::vector<float> tone = LatencyCalibration::Tone(kRate);
    Capture capture;
    capture.samples.assign(3 * kRate, 0.0f);
    // A fixed seed gives the same noise on every run, so a borderline result cannot come and go.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> hiss(-noise, noise);
    for (float& sample : capture.samples)
        sample = hiss(random);
    for (std::size_t i = 0; i < late.size(); ++i) {
        // The tones start 0.2 s into the capture, which leaves room for one heard earlier than
        // due.
        const double due = (0.2 + LatencyCalibration::kToneStarts[i]) * kRate;
        // Added before the check for a missed tone, so expected keeps one entry for each tone,
        // heard or not.
        capture.expected.push_back(due);
        if (!late[i])
            continue;
        // A negative offset turns into a huge unsigned number, and the sum wraps round to the
        // right frame: 9600 plus -48 gives 9552.
        const auto at = static_cast<std::size_t>(due) + *late[i];
        for (std::size_t k = 0; k < tone.size(); ++k)
            capture.samples[at + k] += 0.5f * tone[k];
    }
    return capture;
}

TEST(LatencyCalibrationTest, FindsHowMuchLaterThanReportedTheTonesAreHeard) {
    struct Case {
        const char* what;
        int late;
    };
    for (const Case c : {Case{"as reported", 0}, Case{"3.5 ms later", 168},
                         Case{"240 ms later", 11520}, Case{"1 ms earlier", -48}}) {
        const Capture capture = Heard(std::vector<std::optional<int>>(6, c.late));
        const auto result = LatencyCalibration::Analyse(capture.samples, kRate, capture.expected);
        EXPECT_TRUE(result.trusted) << c.what << ": " << result.message;
        EXPECT_EQ(result.heard, 6) << c.what;
        // The tolerance of 0.00005 s is 2.4 frames at 48000, far below the smallest offset tested,
        // 48 frames.
        EXPECT_NEAR(result.extraSeconds, c.late / double(kRate), 0.00005) << c.what;
        const char* says = c.late == 0  ? "when the sound system says"
                           : c.late < 0 ? "earlier"
                                        : "later";
        // The wording must match the sign of the offset, with a phrase of its own for zero.
        EXPECT_NE(result.message.find(says), std::string::npos) << result.message;
    }
}

TEST(LatencyCalibrationTest, OneToneMissedStillMeasuresButTwoMissedOrTonesFarApartAreRefused) {
    struct Case {
        const char* what;
        std::vector<std::optional<int>> late;
        float noise;
        bool trusted;
        const char* says;
    };
    // Five of six tones are enough and four are not. In the last case all six are present, but the
    // third lies 480 frames, or 10 ms, behind the others, so the spread alone causes the refusal.
    const std::vector<Case> cases = {
        {"one missed", {100, 100, {}, 100, 100, 100}, 0.01f, true, "later"},
        {"two missed", {100, {}, 100, {}, 100, 100}, 0.01f, false, "heard 4 of the 6 tones"},
        {"silence", {{}, {}, {}, {}, {}, {}}, 0.0f, false, "heard 0 of the 6 tones"},
        {"noise only", {{}, {}, {}, {}, {}, {}}, 0.3f, false, "heard 0 of the 6 tones"},
        {"one 10 ms off", {100, 100, 580, 100, 100, 100}, 0.01f, false, "apart, too far"},
    };
    for (const Case& c : cases) {
        const Capture capture = Heard(c.late, c.noise);
        const auto result = LatencyCalibration::Analyse(capture.samples, kRate, capture.expected);
        EXPECT_EQ(result.trusted, c.trusted) << c.what << ": " << result.message;
        // Checks the reason as well as the verdict, so a case refused on other grounds does not
        // pass.
        EXPECT_NE(result.message.find(c.says), std::string::npos)
            << c.what << ": " << result.message;
    }
}

}  // namespace
