#include "platform/CaptureClip.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "tests/support/CapturedSamples.h"

namespace platform {
namespace {

constexpr int kRate = 48000;

// The capturing thread writes blocks of rising values into the room the owner's thread makes as
// it goes; the reader only ever finds complete samples below the write position, and the
// position stops at the clip's end.
TEST(CaptureClipTest, SamplesBelowTheWritePositionAreCompleteAcrossThreads) {
    std::string error;
    auto clip = CaptureClip::Create(CaptureClip::kSecondsAhead + 2, kRate, error);
    ASSERT_NE(clip, nullptr) << error;
    std::thread capture([&clip] {
        float next = 1.0f;
        while (!clip->IsFull()) {
            const auto space = clip->Space();
            const std::size_t block = std::min<std::size_t>(space.size(), 480);
            for (std::size_t i = 0; i < block; ++i)
                space[i] = next++;
            clip->Commit(static_cast<std::int64_t>(block));
        }
    });
    std::int64_t seen = 0;
    while (seen < clip->Frames()) {
        ASSERT_TRUE(clip->Grow());
        const std::int64_t position = clip->WritePosition();
        ASSERT_GE(position, seen);
        for (const auto part : clip->Parts(seen, position)) {
            for (const float sample : part)
                ASSERT_EQ(sample, static_cast<float>(++seen));
        }
        ASSERT_EQ(seen, position);
    }
    capture.join();
    clip->Commit(5);
    EXPECT_EQ(clip->WritePosition(), clip->Frames());
    EXPECT_TRUE(clip->Space().empty());
}

// A long clip holds what was captured and the room ahead, not its longest length; the
// capturing side finds no room the owner has not made.
TEST(CaptureClipTest, HoldsWhatWasCapturedAndTheRoomAheadOnly) {
    std::string error;
    auto clip = CaptureClip::Create(300, kRate, error);
    ASSERT_NE(clip, nullptr) << error;
    const std::size_t second = kRate * sizeof(float);
    EXPECT_LE(clip->BytesHeld(), CaptureClip::kSecondsAhead * second + second / 2);

    std::int64_t written = 0;
    for (auto space = clip->Space(); !space.empty(); space = clip->Space()) {
        clip->Commit(static_cast<std::int64_t>(space.size()));
        written += static_cast<std::int64_t>(space.size());
    }
    EXPECT_GE(written, CaptureClip::kSecondsAhead * kRate);
    EXPECT_EQ(clip->WritePosition(), written);

    const std::vector<float> minute(60 * kRate, 0.25f);
    EXPECT_EQ(clip->Append(minute), 60 * kRate);
    const std::int64_t captured = clip->WritePosition();
    EXPECT_GE(clip->BytesHeld(), captured * sizeof(float));
    EXPECT_LE(clip->BytesHeld(),
              captured * sizeof(float) + CaptureClip::kSecondsAhead * second + second / 2);
    EXPECT_LE(static_cast<double>(clip->BytesHeld()), 1.2 * captured * sizeof(float));
    EXPECT_EQ(CapturedSamples(*clip).back(), 0.25f);
}

// Appending stops at the clip's end, across the parts it is made of.
TEST(CaptureClipTest, AppendStopsAtTheEnd) {
    std::string error;
    auto clip = CaptureClip::Create(3, 100, error);
    ASSERT_NE(clip, nullptr) << error;
    std::vector<float> samples(250);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(i);
    EXPECT_EQ(clip->Append(samples), 250);
    EXPECT_EQ(clip->Append(samples), 50);
    EXPECT_TRUE(clip->IsFull());
    const std::vector<float> heard = CapturedSamples(*clip);
    ASSERT_EQ(heard.size(), 300u);
    EXPECT_EQ(heard[249], 249.0f);
    EXPECT_EQ(heard[250], 0.0f);
    EXPECT_EQ(heard[299], 49.0f);
    std::vector<float> middle;
    for (const auto part : clip->Parts(120, 330))
        middle.insert(middle.end(), part.begin(), part.end());
    EXPECT_EQ(middle, std::vector<float>(heard.begin() + 120, heard.end()));
}

}  // namespace
}  // namespace platform
