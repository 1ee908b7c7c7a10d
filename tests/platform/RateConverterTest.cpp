#include "platform/RateConverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace platform {
namespace {

// A tenth of a second of silence, then a 1 kHz tone of amplitude 0.5 for a fifth of a second.
std::vector<float> LateTone(int rate) {
    std::vector<float> samples(static_cast<std::size_t>(rate * 3 / 10), 0.0f);
    for (std::size_t i = static_cast<std::size_t>(rate / 10); i < samples.size(); ++i)
        samples[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 1000.0 *
                                                        static_cast<double>(i) / rate));
    return samples;
}

// What comes out when the input arrives, and the output is asked for, in pieces of uneven sizes.
std::vector<float> ConvertInPieces(RateConverter& convert, const std::vector<float>& input) {
    std::vector<float> output;
    std::vector<float> piece(500);
    std::size_t at = 0;
    for (std::size_t step = 1; at < input.size(); step = step * 7 % 601 + 1) {
        const std::size_t size = std::min(step, input.size() - at);
        convert.Push(std::span<const float>(input).subspan(at, size));
        at += size;
        const std::size_t made = convert.Pull(std::span<float>(piece).first(step % 500 + 1));
        output.insert(output.end(), piece.begin(), piece.begin() + static_cast<long>(made));
    }
    for (std::size_t made = 1; made > 0;) {
        made = convert.Pull(piece);
        output.insert(output.end(), piece.begin(), piece.begin() + static_cast<long>(made));
    }
    return output;
}

// The tone keeps its pitch, loudness and place in time at any pair of rates, and the output
// frames do not depend on how the stream came in pieces; equal rates pass it unchanged.
TEST(RateConverterTest, AToneKeepsItsPitchLoudnessAndPlaceWhateverTheRates) {
    struct Case {
        int from;
        int to;
    };
    for (const Case c : {Case{44100, 44100}, Case{48000, 44100}, Case{96000, 48000},
                         Case{96000, 44100}, Case{22050, 48000}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        const std::vector<float> input = LateTone(c.from);
        RateConverter convert(c.from, c.to);
        const std::vector<float> output = ConvertInPieces(convert, input);
        // Every output frame whose reach the input covers.
        const auto complete = static_cast<std::size_t>(
            (static_cast<std::int64_t>(input.size()) - RateConverter::kReach * 5) * c.to / c.from);
        ASSERT_GE(output.size(), complete);
        EXPECT_EQ(convert.Made(), static_cast<std::int64_t>(output.size()));

        RateConverter whole(c.from, c.to);
        whole.Push(input);
        std::vector<float> atOnce(output.size());
        ASSERT_EQ(whole.Pull(atOnce), output.size());
        EXPECT_EQ(atOnce, output);
        if (c.from == c.to) {
            EXPECT_EQ(output, input);
            continue;
        }

        const auto loud = std::find_if(output.begin(), output.end(),
                                       [](float s) { return std::fabs(s) > 0.05f; });
        // The tone's first loud frame: its third sample at 44.1 kHz is past 0.05 already.
        EXPECT_NEAR(static_cast<double>(loud - output.begin()), c.to / 10.0, 3.0);
        const std::size_t from = static_cast<std::size_t>(c.to) * 12 / 100;
        const std::size_t to = static_cast<std::size_t>(c.to) * 28 / 100;
        int crossings = 0;
        float peak = 0.0f;
        for (std::size_t i = from; i < to; ++i) {
            crossings += output[i - 1] < 0.0f && output[i] >= 0.0f;
            peak = std::max(peak, std::fabs(output[i]));
        }
        EXPECT_NEAR(crossings, 160, 1);  // 1 kHz over 0.16 s
        EXPECT_NEAR(peak, 0.5f, 0.01f);
    }
}

}  // namespace
}  // namespace platform
