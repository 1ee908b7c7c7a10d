#include "platform/CaptureClip.h"

#include <gtest/gtest.h>

#include <thread>

namespace platform {
namespace {

// The capturing thread writes blocks of rising values; the reader only ever finds complete
// samples below the write position, and the position stops at the clip's end.
TEST(CaptureClipTest, SamplesBelowTheWritePositionAreCompleteAcrossThreads) {
    std::string error;
    auto clip = CaptureClip::Create(1, 48000, error);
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
        const std::int64_t position = clip->WritePosition();
        ASSERT_GE(position, seen);
        for (std::int64_t i = seen; i < position; ++i)
            ASSERT_EQ(clip->Samples()[static_cast<std::size_t>(i)], static_cast<float>(i + 1));
        seen = position;
    }
    capture.join();
    clip->Commit(5);
    EXPECT_EQ(clip->WritePosition(), 48000);
    EXPECT_TRUE(clip->Space().empty());
}

}  // namespace
}  // namespace platform
