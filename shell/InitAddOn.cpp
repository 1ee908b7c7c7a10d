/*
 * Stores the raised launch count before asking the host for adverts, and opens the next scene
 * last, without waiting for any advert.
 */
#include "shell/InitAddOn.h"

#include "platform/Counting.h"

namespace shell {

void InitAddOn::Start() {
    appOpen = platform::OneMore(preferences_.GetInt(kLaunchCountKey));
    preferences_.SetInt(kLaunchCountKey, appOpen);
    preferences_.SetInt(kRateUsDueKey, 1);
    host_.BannerShowadBottom(AppHost::TypeBanner::TYPE_SMARTBANNER);
    host_.BannerHidead();
    host_.createRewardVideo();
    host_.createHouseAdsInterstitial();
    scenes_.LoadAt(kNextScene);
}

}  // namespace shell
