#pragma once

#include "platform/ScreenSleep.h"

namespace platform {

// The screen's sleep setting as plain state.
class HeadlessScreenSleep : public ScreenSleep {
public:
    void NeverSleep() override { neverSleeps = true; }

    bool neverSleeps = false;
};

}  // namespace platform
