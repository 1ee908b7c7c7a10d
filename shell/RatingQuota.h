#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

// Caps the host's rating dialog as a store's in-app review does: once shown, later requests
// are declined until kGapDays have passed. The time of the last showing is kept in a file of
// the host's own, so that the cap holds across launches; a missing or unreadable file counts as
// never shown.
class RatingQuota {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    static constexpr int kGapDays = 30;

    explicit RatingQuota(std::filesystem::path file, Clock now = std::chrono::system_clock::now);

    // True when the dialog may show now; the gap then starts again.
    bool Allow();

private:
    std::filesystem::path file_;
    Clock now_;
};
