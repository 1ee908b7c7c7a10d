#pragma once

#include "platform/FrameLoop.h"

namespace themes::backgrounds {

// The animated backgrounds' own time. It runs with the app's frames while someone uses the app
// and stands still once nobody has for kRestAfterSeconds, so that an app left alone draws
// nothing and costs no CPU; the next input starts it again where it stood.
class BackgroundClock {
public:
    static constexpr double kRestAfterSeconds = 20.0;

    // The backgrounds run on Time(), which this clock ticks from the app's loop.
    explicit BackgroundClock(platform::FrameLoop& appLoop);
    BackgroundClock(const BackgroundClock&) = delete;
    BackgroundClock& operator=(const BackgroundClock&) = delete;
    ~BackgroundClock();

    platform::FrameLoop& Time() { return time_; }
    // Someone used the app: the time runs again, for kRestAfterSeconds from now.
    void UserActed();
    bool Resting() const { return resting_; }

private:
    void Frame(double frameSeconds);

    platform::FrameLoop& appLoop_;
    platform::FrameLoop time_;
    platform::UpdateHandle update_ = 0;
    double unusedSeconds_ = 0.0;
    bool resting_ = false;
};

}  // namespace themes::backgrounds
