#pragma once

#include "platform/FrameLoop.h"
#include "platform/FramePresentation.h"

namespace platform {

// A display shown at the frame loop's own time: a frame is on screen at the time its tick
// brings the loop to, for as long as that tick lasted. For the offline audio engine, whose
// speaker clock is the loop's time.
class LoopPresentation : public FramePresentation {
public:
    explicit LoopPresentation(FrameLoop& loop);
    LoopPresentation(const LoopPresentation&) = delete;
    LoopPresentation& operator=(const LoopPresentation&) = delete;
    ~LoopPresentation() override;

    std::optional<Frame> FrameBeingPrepared() const override;

private:
    FrameLoop& loop_;
    UpdateHandle update_ = 0;
    double interval_ = 0.0;
};

}  // namespace platform
