#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

namespace shell {

// Caps the host's rating dialog as a store's in-app review does: once shown, later requests
// are declined until kGapDays have passed. A new installation is not asked at once either: its
// first request only starts the gap. The time the gap started is kept in a file of the host's
// own, so that the cap holds across launches; an unreadable file counts as missing.
class RatingQuota {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    static constexpr int kGapDays = 30;

    explicit RatingQuota(std::filesystem::path file, Clock now = std::chrono::system_clock::now);

    // True when the dialog may show now; the gap then starts again, as it does on the first
    // request.
    bool Allow();

private:
    std::filesystem::path file_;
    Clock now_;
};

}  // namespace shell
