/*
 * Learns how long a change takes to reach the screen by timing swaps against asks. Swapped stores
 * a time that the next FrameBeingPrepared takes and credits to the previous ask, before it records
 * its own moment and predicts from the medians. The atomic firstSwap_ is what the two share across
 * threads.
 */
#include "platform/qt/QuickFramePresentation.h"

#include <QQuickWindow>
#include <algorithm>
#include <chrono>

namespace platform {

QuickFramePresentation::QuickFramePresentation(QQuickWindow& window, double interval)
    : interval_(interval) {
    // A direct connection runs Swapped on the emitting thread, so the time is the swap's own and
    // not that of a later event loop turn.
    connect(&window, &QQuickWindow::frameSwapped, this, &QuickFramePresentation::Swapped,
            Qt::DirectConnection);
    connect(&window, &QQuickWindow::afterAnimating, this, [this] { animatedAt_ = Now(); });
}

double QuickFramePresentation::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void QuickFramePresentation::Swapped() {
    const double now = Now();
    double none = 0.0;
    // Succeeds only while the value is 0, so later swaps before the next ask leave the first one
    // in place.
    firstSwap_.compare_exchange_strong(none, now, std::memory_order_relaxed);
}

std::optional<FramePresentation::Frame> QuickFramePresentation::FrameBeingPrepared() const {
    const double now = Now();
    const double swapped = firstSwap_.exchange(0.0, std::memory_order_relaxed);
    // With no swap since the last ask, swapped is 0 and fails the comparison with askedAt_.
    if (askedAt_ > 0.0 && swapped >= askedAt_ && swapped - askedAt_ < kLongest)
        (askedInFrame_ ? inFrame_ : betweenFrames_).Add(swapped - askedAt_);
    if (askedAt_ > 0.0 && now - askedAt_ < kLongest)
        gaps_.Add(now - askedAt_);
    askedAt_ = now;
    askedInFrame_ = now - animatedAt_ < kInFrame;
    const Recent& kind = askedInFrame_ ? inFrame_ : betweenFrames_;
    const Recent& other = askedInFrame_ ? betweenFrames_ : inFrame_;
    return Frame{.shownAt = now + kind.Median(other.Median(0.0)),
                 .interval = gaps_.Median(interval_)};
}

void QuickFramePresentation::Recent::Add(double value) {
    values[next] = value;
    next = (next + 1) % kRecent;
    count = std::min(count + 1, kRecent);
}

double QuickFramePresentation::Recent::Median(double otherwise) const {
    if (count == 0)
        return otherwise;
    std::array<double, kRecent> sorted = values;
    // Until the ring is full, only the first count entries hold values. With 4 of them this picks
    // sorted[2], the upper of the middle two.
    std::nth_element(sorted.begin(), sorted.begin() + count / 2, sorted.begin() + count);
    return sorted[count / 2];
}

}  // namespace platform
