/*
 * Runs one routine that settles the banner and then perhaps asks for the rating dialog. The design
 * flags are read after the waits, not in Start, so a change made meanwhile still counts.
 */
#include "shell/AddOnManagerScript.h"

#include "shell/Api_Ads.h"
#include "shell/JavaReceiverAds.h"

AddOnManagerScript::AddOnManagerScript(platform::FrameLoop& loop,
                                       platform::KeyValueStore& preferences)
    : preferences_(preferences), routines_(loop) {
    if (JavaReceiverAds::instance != nullptr)
        JavaReceiverAds::instance->OnRewardClosed = nullptr;
}

void AddOnManagerScript::Start() {
    routines_.Start("startAdOnManager", startAdOnManager());
}

platform::Routine AddOnManagerScript::startAdOnManager() {
    co_await platform::WaitSeconds{kBannerDelaySeconds};
    if (isShowBannerAd)
        Api_Ads::showBannersAD();
    else
        Api_Ads::BannerHidead();
    // Counted from the end of the first wait, so the prompt comes about two seconds after Start.
    co_await platform::WaitSeconds{kRateUsDelaySeconds};
    // Every launch arms the prompt and the first scheduler to ask disarms it.
    if (isShowRateUs && preferences_.GetInt(kRateUsDueKey) == 1) {
        Api_Ads::showRateUsDialog();
        preferences_.SetInt(kRateUsDueKey, 0);
    }
}
