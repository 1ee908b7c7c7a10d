#include "shell/InterstitialSpacing.h"

#include <gtest/gtest.h>

namespace {
using shell::InterstitialSpacing;

TEST(InterstitialSpacingTest, OneShowsAndOthersWaitForTheGapOnTheLoopsClock) {
    platform::FrameLoop loop;
    InterstitialSpacing spacing(loop, 120.0);
    EXPECT_TRUE(spacing.Allow());
    loop.Tick(119.9);
    EXPECT_FALSE(spacing.Allow());
    // A declined request does not start the gap again.
    loop.Tick(0.1);
    EXPECT_TRUE(spacing.Allow());
    EXPECT_FALSE(spacing.Allow());
}

}  // namespace
