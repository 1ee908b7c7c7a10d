#include "platform/qt/SilentClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace platform {
namespace {

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

TEST(SilentClockTest, AFrameIsDueWhenTheWallClockReachesItsPlaceFromWhereTheMixerStood) {
    constexpr int kRate = 48000;
    Mixer mixer;
    std::vector<float> played(2 * 1000);
    mixer.Render(played.data(), 1000);

    const double before = Now();
    SilentClock clock(mixer, kRate);
    const double after = Now();
    // The next frame is due as the clock takes over; a second of frames later, a second later.
    EXPECT_GE(clock.TimeOf(1000), before);
    EXPECT_LE(clock.TimeOf(1000), after);
    EXPECT_NEAR(clock.TimeOf(1000 + kRate) - clock.TimeOf(1000), 1.0, 1e-9);

    // What it rendered by now was due by now, and not long before: a busy machine may hold
    // the clock back.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const double rendered = clock.TimeOf(mixer.Clock());
    EXPECT_LE(rendered, Now() + 0.001);
    EXPECT_GE(rendered, Now() - 0.15);
}

}  // namespace
}  // namespace platform
