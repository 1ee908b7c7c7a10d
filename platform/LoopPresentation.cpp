#include "platform/LoopPresentation.h"

#include <limits>

namespace platform {

LoopPresentation::LoopPresentation(FrameLoop& loop) : loop_(loop) {
    // Before every other update, so that they all see this frame's length.
    update_ = loop_.AddUpdate([this](double seconds) { interval_ = seconds; },
                              std::numeric_limits<int>::min());
}

LoopPresentation::~LoopPresentation() {
    loop_.RemoveUpdate(update_);
}

std::optional<FramePresentation::Frame> LoopPresentation::FrameBeingPrepared() const {
    return Frame{.shownAt = loop_.Now(), .interval = interval_};
}

}  // namespace platform
