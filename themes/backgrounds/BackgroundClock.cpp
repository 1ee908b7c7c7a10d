/*
 * Passes the app loop's frames on to a private loop, time_, and counts the seconds since the last
 * input; at the limit it stops passing them on.
 */
#include "themes/backgrounds/BackgroundClock.h"

namespace themes::backgrounds {

BackgroundClock::BackgroundClock(platform::FrameLoop& appLoop) : appLoop_(appLoop) {
    // A wake from time_ during the rest is dropped, so a tween started then cannot end it;
    // UserActed does that.
    time_.SetWakeHandler([this] {
        if (!resting_)
            appLoop_.Wake();
    });
    update_ = appLoop_.AddUpdate([this](double seconds) { Frame(seconds); }, 0,
                                 [this] { return !resting_ && time_.WantsFrames(); });
}

BackgroundClock::~BackgroundClock() {
    appLoop_.RemoveUpdate(update_);
    time_.SetWakeHandler({});
}

void BackgroundClock::UserActed() {
    unusedSeconds_ = 0.0;
    if (!resting_)
        return;
    resting_ = false;
    appLoop_.Wake();
}

void BackgroundClock::Frame(double frameSeconds) {
    if (resting_)
        return;
    time_.Tick(frameSeconds);
    unusedSeconds_ += frameSeconds;
    // Judged after the tick: with frames of 0.5 s the 40th still runs, then the rest begins.
    resting_ = unusedSeconds_ >= kRestAfterSeconds;
}

}  // namespace themes::backgrounds
