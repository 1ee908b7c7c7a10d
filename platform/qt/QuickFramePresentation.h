#pragma once

#include <QObject>
#include <array>
#include <atomic>
#include <cstddef>

#include "platform/FramePresentation.h"

class QQuickWindow;

namespace platform {

// Predicts when the frame the window is preparing reaches the screen, on the steady clock the
// audio output's speaker times use. Each time it is asked (once per frame loop tick, before the
// frame is drawn) it notes the moment; the first frame the window swaps after it tells how long
// a prepared frame takes to reach the screen. The prediction is the median of the recent
// delays, and the interval the median of the recent gaps between swaps.
class QuickFramePresentation : public QObject, public FramePresentation {
    Q_OBJECT

public:
    // `interval` seconds between frames until the window has swapped a few.
    QuickFramePresentation(QQuickWindow& window, double interval);

    // Main thread.
    std::optional<Frame> FrameBeingPrepared() const override;

private:
    static constexpr std::size_t kRecent = 15;
    // A delay or gap longer than this (a stall, a window that rested) says nothing of the next.
    static constexpr double kLongest = 0.25;

    struct Recent {
        std::array<double, kRecent> values{};
        std::size_t count = 0;
        std::size_t next = 0;
        void Add(double value);
        double Median(double otherwise) const;
    };

    static double Now();
    // Render thread, or the main thread for a window rendered there.
    void Swapped();

    const double interval_;
    // The first swap after the last ask, 0 once taken; and the last swap.
    mutable std::atomic<double> firstSwap_{0.0};
    std::atomic<double> lastSwap_{0.0};
    mutable std::atomic<double> swapGap_{0.0};
    // Main thread, changed by asking.
    mutable double askedAt_ = 0.0;
    mutable Recent delays_;
    mutable Recent gaps_;
};

}  // namespace platform
