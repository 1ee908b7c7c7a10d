/*
 * Runs a scene's timed ad steps as one coroutine: the banner first, then the rating dialog,
 * guarded by a stored flag that is cleared once the dialog is asked for.
 */
#include "shell/AddOnManagerScript.h"

namespace shell {

AddOnManagerScript::AddOnManagerScript(platform::FrameLoop& loop,
                                       platform::KeyValueStore& preferences, AppHost& host,
                                       JavaReceiverAds& receiver)
    : preferences_(preferences), host_(host), routines_(loop) {
    receiver.OnRewardClosed = nullptr;
}

void AddOnManagerScript::Start() {
    routines_.Start("startAdOnManager", startAdOnManager());
}

platform::Routine AddOnManagerScript::startAdOnManager() {
    co_await platform::WaitSeconds{kBannerDelaySeconds};
    // Read only after the wait, so a value set in the first second after Start still counts.
    if (isShowBannerAd)
        host_.showBannersAD();
    else
        host_.BannerHidead();
    co_await platform::WaitSeconds{kRateUsDelaySeconds};
    // Every launch arms the prompt and the first scheduler to ask disarms it.
    if (isShowRateUs && preferences_.GetInt(kRateUsDueKey) == 1) {
        host_.showRateUsDialog();
        preferences_.SetInt(kRateUsDueKey, 0);
    }
}

}  // namespace shell
