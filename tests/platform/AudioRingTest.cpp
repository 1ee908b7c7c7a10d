#include "platform/AudioRing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace platform {
namespace {

// Frame n is (n, -n), so any gap, repeat or swap shows.
void WriteCounting(AudioRing& ring, std::int64_t& next, int frames) {
    const std::span<float> room = ring.Writable();
    ASSERT_GE(room.size(), static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i, ++next) {
        room[2 * i] = static_cast<float>(next);
        room[2 * i + 1] = -static_cast<float>(next);
    }
    ring.Commit(frames);
}

void ExpectCounting(const std::vector<float>& samples, int frames, std::int64_t& next) {
    for (int i = 0; i < frames; ++i, ++next) {
        ASSERT_EQ(samples[2 * i], static_cast<float>(next)) << "frame " << next;
        ASSERT_EQ(samples[2 * i + 1], -static_cast<float>(next)) << "frame " << next;
    }
}

TEST(AudioRingTest, WritableSpanEndsAtTheWrapOrAtTheOldestUnreadFrame) {
    AudioRing ring(8);
    std::int64_t written = 0;
    std::int64_t checked = 0;
    std::vector<float> out(16);
    struct Step {
        int write;
        int read;           // asked for
        int readGot;        // copied
        int writableAfter;  // frames the next write may fill without wrapping
    };
    const Step steps[] = {
        {5, 2, 2, 3},                // five are free, but the span stops at the end of the storage
        {3, 0, 0, 2},                // past the wrap it runs up to the oldest unread frame
        {2, 7, 7, 6},                // a read across the wrap
        {0, 5, 1, 6},                // asking for more than there is copies what there is
        {6, 0, 0, 2}, {2, 0, 0, 0},  // full
        {0, 8, 8, 6},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "after writing " << written);
        WriteCounting(ring, written, step.write);
        const int got = ring.Read(out.data(), step.read);
        ASSERT_EQ(got, step.readGot);
        ExpectCounting(out, got, checked);
        EXPECT_EQ(ring.Available(), written - checked);
        EXPECT_EQ(ring.ReadCount(), checked);
        EXPECT_EQ(ring.WriteCount(), written);
        EXPECT_EQ(static_cast<int>(ring.Writable().size() / 2), step.writableAfter);
    }
}

TEST(AudioRingTest, CarriesEveryFrameInOrderBetweenTwoThreads) {
    AudioRing ring(96);
    constexpr std::int64_t kFrames = 200'000;
    std::thread producer([&] {
        std::int64_t next = 0;
        int size = 1;
        while (next < kFrames) {
            const std::span<float> room = ring.Writable();
            const int frames = std::min<int>(
                {static_cast<int>(room.size() / 2), size, static_cast<int>(kFrames - next)});
            for (int i = 0; i < frames; ++i, ++next) {
                room[2 * i] = static_cast<float>(next);
                room[2 * i + 1] = -static_cast<float>(next);
            }
            ring.Commit(frames);
            size = size % 37 + 1;
            if (frames == 0)
                std::this_thread::yield();
        }
    });
    std::vector<float> out(2 * 53);
    std::int64_t checked = 0;
    int size = 53;
    while (checked < kFrames) {
        const int got = ring.Read(out.data(), size);
        ExpectCounting(out, got, checked);
        size = size % 53 + 1;
        if (got == 0)
            std::this_thread::yield();
    }
    producer.join();
    EXPECT_EQ(ring.Available(), 0);
}

}  // namespace
}  // namespace platform
