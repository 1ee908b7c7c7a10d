#include "shell/RatingQuota.h"

#include <fstream>
#include <optional>
#include <string>

#include "platform/storage/AtomicFile.h"

namespace shell {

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
    const auto started = GapStart(file_);
    // A start in the future (the clock was set back) leaves the gap as it stands.
    if (started && now - *started < std::chrono::days(kGapDays))
        return false;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch());
    // A note that cannot be written leaves the old one; the dialog is still let through.
    std::string error;
    platform::WriteFileAtomically(file_, std::to_string(seconds.count()) + "\n", error);
    return started.has_value();
}

}  // namespace shell
