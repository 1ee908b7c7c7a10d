#pragma once

#include "platform/FrameLoop.h"
#include "platform/KeyValueStore.h"
#include "platform/Routines.h"
#include "shell/AppHost.h"
#include "shell/JavaReceiverAds.h"

namespace shell {

// The ad scheduler of a scene shown after start-up: one second after the scene starts it shows
// or hides the banner, and one second later, where allowed, asks the host for its rating dialog
// if this launch has not asked yet.
class AddOnManagerScript {
public:
    static constexpr const char* kRateUsDueKey = "ShowRateUsDialog";
    static constexpr double kBannerDelaySeconds = 1.0;
    static constexpr double kRateUsDelaySeconds = 1.0;

    // Drops a rewarded-video handler left pending on the host's receiver by an earlier scene.
    AddOnManagerScript(platform::FrameLoop& loop, platform::KeyValueStore& preferences,
                       AppHost& host, JavaReceiverAds& receiver);

    // Set by the screen design.
    bool isShowRateUs = false;
    bool isShowBannerAd = true;

    // The scene's start.
    void Start();

private:
    platform::Routine startAdOnManager();

    platform::KeyValueStore& preferences_;
    AppHost& host_;
    platform::Routines routines_;
};

}  // namespace shell
