/*
 * Moves a fake clock across the gap and asks for a rating through quotas that share one file. A
 * first request is declined but starts the gap, and a granted one starts it again.
 */
#include "shell/RatingQuota.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {
using shell::RatingQuota;

using std::chrono::days;
using std::chrono::hours;
using std::chrono::system_clock;

struct QuotaFile : ::testing::Test {
    std::filesystem::path file = std::filesystem::path(::testing::TempDir()) /
                                 ("rating-quota-" + std::to_string(::getpid()) + ".txt");
    system_clock::time_point now = system_clock::time_point(days(20000));

    void SetUp() override { std::filesystem::remove(file); }
    void TearDown() override { std::filesystem::remove(file); }
    RatingQuota Quota() {
        // The clock reads now through this, so a quota already built sees later changes.
        return RatingQuota(file, [this] { return now; });
    }
};

TEST_F(QuotaFile, OneShowingAGapAcrossLaunchesAndNoneAtTheFirstRequest) {
    EXPECT_FALSE(Quota().Allow()) << "a new installation's first request";
    now += days(RatingQuota::kGapDays) - hours(1);
    EXPECT_FALSE(Quota().Allow()) << "a later launch within the gap";
    // Exactly kGapDays after the first request: the declined one an hour earlier did not restart
    // the gap.
    now += hours(1);
    RatingQuota launch = Quota();
    EXPECT_TRUE(launch.Allow());
    EXPECT_FALSE(launch.Allow()) << "the gap starts again";
}

TEST_F(QuotaFile, AnUnreadableFileCountsAsMissing) {
    std::ofstream(file) << "not a time\n";
    EXPECT_FALSE(Quota().Allow());
    now += days(RatingQuota::kGapDays);
    EXPECT_TRUE(Quota().Allow());
}

}  // namespace
