/*
 * Checks that a LiveTap read returns the frames it claims, though the ring keeps only the latest
 * ones. Writes take their values from Written(), so a frame's value follows from its position and
 * a read can be checked from first and count alone. The first test does this on one thread at the
 * ring's edges, the second while another thread keeps writing.
 */
#include "platform/LiveTap.h"

#include <gtest/gtest.h>

#include <numeric>
#include <thread>
#include <vector>

namespace platform {
namespace {

// Frame i holds i + 1, so that every frame read tells which one it is.
std::vector<float> Rising(std::int64_t from, std::size_t count) {
    std::vector<float> frames(count);
    std::iota(frames.begin(), frames.end(), static_cast<float>(from + 1));
    return frames;
}

TEST(LiveTapTest, ReadsWhatWasWrittenFromAFrameOnAndSkipsWhatTheRingNoLongerHolds) {
    constexpr auto kRing = static_cast<std::int64_t>(LiveTap::kFrames);
    struct Case {
        const char* what;
        std::vector<std::size_t> writes;  // lengths of the writes, one after the other
        std::int64_t from;
        std::size_t room;
        std::int64_t first;
        std::size_t count;
    };
    // With kFrames + 500 frames written, the oldest one kept is 500, so a read from 0 starts
    // there, at value 501.
    const std::vector<Case> cases = {
        {"nothing written", {}, 0, 10, 0, 0},
        {"from the start", {100}, 0, 10, 0, 10},
        {"the rest of what was written", {100, 50}, 140, 100, 140, 10},
        {"past what was written", {100}, 200, 10, 200, 0},
        {"from before the start", {100}, -5, 10, 0, 10},
        {"the ring passed the frame asked for", {LiveTap::kFrames, 500}, 0, 1000, 500, 1000},
        {"a write longer than the ring keeps its end", {LiveTap::kFrames + 300}, 0, 10, 300, 10},
        {"the latest frames", {3 * LiveTap::kFrames}, 3 * kRing - 4, 10, 3 * kRing - 4, 4},
    };
    for (const Case& c : cases) {
        auto tap = std::make_unique<LiveTap>();
        for (const std::size_t length : c.writes)
            tap->Write(Rising(tap->Written(), length));
        // Rising gives no -1 for these positions, so a frame counted but not filled in fails the
        // comparison.
        std::vector<float> out(c.room, -1.0f);
        const LiveTap::Copied copied = tap->Read(c.from, out);
        EXPECT_EQ(copied.first, c.first) << c.what;
        ASSERT_EQ(copied.count, c.count) << c.what;
        out.resize(copied.count);
        EXPECT_EQ(out, Rising(c.first, c.count)) << c.what;
    }
}

// A reader that falls behind a writer on another thread gets later frames, never wrong ones.
TEST(LiveTapTest, EveryFrameReadAcrossThreadsIsTheOneItIsSaidToBe) {
    auto tap = std::make_unique<LiveTap>();
    constexpr std::int64_t kTotal = 40 * static_cast<std::int64_t>(LiveTap::kFrames);
    std::thread capture([&tap] {
        tap->Begin(48000);
        while (tap->Written() < kTotal)
            tap->Write(Rising(tap->Written(), 480));
    });
    // Three quarters of the ring per read leaves the writer little room before it reaches frames
    // still being copied.
    std::vector<float> out(3 * LiveTap::kFrames / 4);
    std::int64_t next = 0;
    while (next < kTotal) {
        const LiveTap::Copied copied = tap->Read(next, out);
        ASSERT_GE(copied.first, next);
        for (std::size_t i = 0; i < copied.count; ++i)
            ASSERT_EQ(out[i], static_cast<float>(copied.first + static_cast<std::int64_t>(i) + 1));
        // Going on from copied.first also steps over frames the reader lost; an empty read just
        // tries again from there.
        next = copied.first + static_cast<std::int64_t>(copied.count);
    }
    capture.join();
    EXPECT_EQ(tap->Rate(), 48000);
}

}  // namespace
}  // namespace platform
