#pragma once

#include "platform/FrameLoop.h"
#include "platform/KeyValueStore.h"
#include "platform/Routines.h"

namespace shell {

// Keeps the launch counter of a rating reminder and the mark, set by a button, that the app was
// rated; once rated, the counter is left as it stands.
class RateAndMiniCP {
public:
    static constexpr const char* kRatedKey = "ratePanel";
    static constexpr const char* kStartCountKey = "AfterGamePlay2";
    static constexpr double kResetDelaySeconds = 1.0;

    RateAndMiniCP(platform::FrameLoop& loop, platform::KeyValueStore& preferences)
        : preferences_(preferences), routines_(loop) {}

    // Set by the screen design: the starts to let pass between two reminders.
    int ratePanelShowCount = 0;

    // The scene's start.
    void Start();
    // Marks the app as rated.
    void ratedBtn();

    int rateCount = 0;
    int gamesPlayed2 = 0;

private:
    platform::Routine CountStart();

    platform::KeyValueStore& preferences_;
    platform::Routines routines_;
};

}  // namespace shell
