/*
 * Grants a request only when a readable start time lies at least `kGapDays` back, and rewrites
 * that time whenever no gap is running.
 */
#include "shell/RatingQuota.h"

#include <fstream>
#include <optional>

namespace {

using std::chrono::system_clock;

std::optional<system_clock::time_point> GapStart(const std::filesystem::path& file) {
    std::ifstream in(file);
    long long seconds = 0;
    // A missing file and one without a leading number both fail here.
    if (!(in >> seconds))
        return std::nullopt;
    return system_clock::time_point(std::chrono::seconds(seconds));
}

}  // namespace

RatingQuota::RatingQuota(std::filesystem::path file, Clock now)
    : file_(std::move(file)), now_(std::move(now)) {}

bool RatingQuota::Allow() {
    const system_clock::time_point now = now_();
    // Started 29 days ago declines; exactly 30 days passes and restarts the gap.
    const auto started = GapStart(file_);
    // A start in the future (the clock was set back) leaves the gap as it stands.
    if (started && now - *started < std::chrono::days(kGapDays))
        return false;
    std::ofstream(file_, std::ios::trunc)
        << std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count() << '\n';
    return started.has_value();
}
