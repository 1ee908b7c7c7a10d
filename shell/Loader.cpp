/*
 * Drives a timed loading screen: Start writes the launch count and warms up the adverts, each
 * frame's Update moves the bar and text, and the frame that reaches 100 starts SwitchScene, which
 * waits, then reads the level and the count Start stored.
 */
#include "shell/Loader.h"

#include <cmath>
#include <cstdio>

#include "platform/Counting.h"

namespace shell {

Loader::Loader(platform::FrameLoop& loop, platform::KeyValueStore& preferences,
               platform::SceneLoader& scenes, AppHost& host)
    : loop_(loop), preferences_(preferences), scenes_(scenes), host_(host), routines_(loop) {}

Loader::~Loader() {
    // The update callback captures this object, so it must not outlive it.
    loop_.RemoveUpdate(update_);
}

void Loader::Start() {
    preferences_.SetInt(kRateUsDueKey, 1);
    preferences_.SetInt(kLaunchCountKey, platform::OneMore(preferences_.GetInt(kLaunchCountKey)));
    host_.BannerShowadBottom(AppHost::TypeBanner::TYPE_BANNER);
    host_.BannerHidead();
    host_.createHouseAdsInterstitial();
    host_.createRewardVideo();
    update_ = loop_.AddUpdate([this](double frameSeconds) { Update(frameSeconds); }, 0,
                              [this] { return !isFinisLoading; });
}

std::string Loader::PercentText(float amount) {
    // Printed from the cut value rather than cast to an integer, so that no design-time amount
    // is out of range; adding zero turns a cut -0.5 into 0 rather than -0.
    char number[64];
    std::snprintf(number, sizeof number, "%.0f", std::trunc(static_cast<double>(amount)) + 0.0);
    return std::string("Loading ") + number + "% ...";
}

void Loader::Update(double frameSeconds) {
    if (isFinisLoading)
        return;
    // Speed is per second, so the fill time does not depend on the frame rate: at 20 a half-second
    // frame adds 10.
    currentAmount += speed * static_cast<float>(frameSeconds);
    if (currentAmount >= 100.0f) {
        // Set before the routine starts, so later frames return early and SwitchScene is started
        // just once.
        isFinisLoading = true;
        routines_.Start("SwitchScene", SwitchScene());
    }
    percentText->SetText(PercentText(currentAmount));
    loadingBar->SetFillAmount(currentAmount / 100.0f);
}

platform::Routine Loader::SwitchScene() {
    co_await platform::WaitSeconds{kSwitchDelaySeconds};
    scenes_.LoadAt(preferences_.GetIntOr(kLevelKey, kDefaultLevel));
    if (preferences_.GetInt(kLaunchCountKey) % 2 == 0)
        host_.showHouseAdsInterstitial();
    host_.showBannersAD();
}

}  // namespace shell
