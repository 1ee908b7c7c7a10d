/*
 * Checks the arithmetic that lines a captured voice up with its song. Lead turns two clock times
 * into a signed count of frames, and For turns such a count into either frames to drop from the
 * capture or silence to put before it.
 */
#include "recording/TakeAlignment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {
using recording::TakeAlignment;

TEST(TakeAlignmentTest, TheLeadIsTheCapturesFramesBeforeTheSongWasHeard) {
    struct Case {
        const char* what;
        std::optional<double> songAtSpeaker;
        std::optional<double> captureStart;
        int rate;
        std::optional<std::int64_t> lead;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The lead is the speaker time minus the capture start, times the rate, rounded: 10.1 - 10.0
    // at 8000 gives 800, and 0.00001 s at 48000 is 0.48 of a frame, so 0. A missing or non-finite
    // time gives no lead at all, which is different from a lead of 0.
    const Case cases[] = {
        {"song heard 0.1 s after the capture began", 10.1, 10.0, 8000, 800},
        {"the same at 48 kHz", 10.1, 10.0, 48000, 4800},
        {"capture began 0.1 s after the song was heard", 9.9, 10.0, 44100, -4410},
        {"both at once", 10.0, 10.0, 48000, 0},
        {"part frames round to the nearest", 10.00001, 10.0, 48000, 0},
        {"speaker time unknown", std::nullopt, 10.0, 48000, std::nullopt},
        {"capture time unknown", 10.0, std::nullopt, 48000, std::nullopt},
        {"both unknown", std::nullopt, std::nullopt, 48000, std::nullopt},
        {"speaker time no number", nan, 10.0, 48000, std::nullopt},
        {"capture time endless", 10.0, -inf, 48000, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TakeAlignment::Lead(c.songAtSpeaker, c.captureStart, c.rate), c.lead) << c.what;
    // A clock gone wrong gives a lead far beyond any take, not an overflow.
    EXPECT_GT(*TakeAlignment::Lead(1e300, 0.0, 48000), std::int64_t{1} << 40);
    // The product, about -4.8e304, doesn't fit 64 bits and so has to be bounded before conversion.
    // 2^40 frames at 48 kHz are some 265 days.
    EXPECT_LT(*TakeAlignment::Lead(-1e300, 0.0, 48000), -(std::int64_t{1} << 40));
}

TEST(TakeAlignmentTest, TheCutDropsWhatCameBeforeTheSongOrPutsSilenceBeforeALateCapture) {
    struct Case {
        const char* what;
        std::int64_t lead;
        std::int64_t captured;
        std::int64_t maxSilence;
        TakeAlignment::Cut cut;
    };
    // The expected pair is silence, then first frame kept, and at most one is above zero. A
    // positive lead drops frames up to the captured count, so 5000 of 4000 becomes 4000; a
    // negative one adds silence up to maxSilence, so -100000 becomes 40000.
    const Case cases[] = {
        {"lined up already", 0, 4000, 40000, {0, 0}},
        {"capture began early", 800, 4000, 40000, {0, 800}},
        {"song heard after the take ended", 5000, 4000, 40000, {0, 4000}},
        {"capture began late", -800, 4000, 40000, {800, 0}},
        {"capture began later than a whole take", -100000, 4000, 40000, {40000, 0}},
        {"the farthest lead", std::int64_t{-1000000000000000}, 4000, 40000, {40000, 0}},
    };
    for (const Case& c : cases) {
        const TakeAlignment::Cut cut = TakeAlignment::For(c.lead, c.captured, c.maxSilence);
        EXPECT_EQ(cut.silence, c.cut.silence) << c.what;
        EXPECT_EQ(cut.first, c.cut.first) << c.what;
    }
}

}  // namespace
