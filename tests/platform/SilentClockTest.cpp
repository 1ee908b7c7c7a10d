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
    // The next frame is due as the clock takes over (later only if a stall of the machine made
    // the clock drop time), and a second of frames later, a second later.
    const double first = clock.TimeOf(1000);
    EXPECT_GE(first, before);
    EXPECT_LE(first, Now());
    EXPECT_NEAR(clock.TimeOf(1000 + kRate) - clock.TimeOf(1000), 1.0, 1e-9);

    // What it rendered was due by then, and it goes on rendering with the wall clock: a moment
    // later it has rendered what was due then, however long a busy machine makes that take.
    const double due = Now() + 0.1;
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    double rendered = 0.0;
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        rendered = clock.TimeOf(mixer.Clock());
        EXPECT_LE(rendered, Now() + 0.001);
    } while (rendered < due && std::chrono::steady_clock::now() < patience);
    EXPECT_GE(rendered, due);
}

}  // namespace
}  // namespace platform
