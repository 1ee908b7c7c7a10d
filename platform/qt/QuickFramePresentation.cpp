#include "platform/qt/QuickFramePresentation.h"

#include <QQuickWindow>
#include <algorithm>
#include <chrono>

namespace platform {

QuickFramePresentation::QuickFramePresentation(QQuickWindow& window, double interval)
    : interval_(interval) {
    connect(&window, &QQuickWindow::frameSwapped, this, &QuickFramePresentation::Swapped,
            Qt::DirectConnection);
}

double QuickFramePresentation::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void QuickFramePresentation::Swapped() {
    const double now = Now();
    const double last = lastSwap_.exchange(now, std::memory_order_relaxed);
    if (last > 0.0)
        swapGap_.store(now - last, std::memory_order_relaxed);
    double none = 0.0;
    firstSwap_.compare_exchange_strong(none, now, std::memory_order_relaxed);
}

std::optional<FramePresentation::Frame> QuickFramePresentation::FrameBeingPrepared() const {
    const double now = Now();
    const double swapped = firstSwap_.exchange(0.0, std::memory_order_relaxed);
    if (askedAt_ > 0.0 && swapped >= askedAt_ && swapped - askedAt_ < kLongest)
        delays_.Add(swapped - askedAt_);
    const double gap = swapGap_.exchange(0.0, std::memory_order_relaxed);
    if (gap > 0.0 && gap < kLongest)
        gaps_.Add(gap);
    askedAt_ = now;
    return Frame{.shownAt = now + delays_.Median(0.0), .interval = gaps_.Median(interval_)};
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
    std::nth_element(sorted.begin(), sorted.begin() + count / 2, sorted.begin() + count);
    return sorted[count / 2];
}

}  // namespace platform
