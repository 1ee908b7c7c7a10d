#pragma once

#include <QObject>
#include <array>
#include <atomic>
#include <cstddef>

#include "platform/FramePresentation.h"

class QQuickWindow;

namespace platform {

// Predicts when the frame the window is preparing reaches the screen, on the steady clock the
// audio output's speaker times use. Each time it is asked (once per frame loop tick) it notes
// the moment; the first frame the window swaps after it tells how long a change made then takes
// to reach the screen. A tick made as the window prepares a frame (right after its animations
// advanced) is drawn in that frame, one made between frames in the next the window draws, so
// the two are learned apart: the prediction is the median of the recent delays of the kind. The
// next frame that can show a change is the next tick's: the interval is the median of the recent
// gaps between asks, which a window that draws slower than it ticks still meets, as a change
// asks for a frame of its own.
//
// Made before the frame driver, so that it sees a frame begin before the driver ticks for it.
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
    // A tick this soon after a frame's animations advanced is that frame's.
    static constexpr double kInFrame = 0.002;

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
    // The first swap after the last ask, 0 once taken.
    mutable std::atomic<double> firstSwap_{0.0};
    // Main thread: when the window's animations last advanced for a frame, and what asking
    // changed.
    double animatedAt_ = 0.0;
    mutable double askedAt_ = 0.0;
    mutable bool askedInFrame_ = false;
    mutable Recent inFrame_;
    mutable Recent betweenFrames_;
    mutable Recent gaps_;
};

}  // namespace platform
