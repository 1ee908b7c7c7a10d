#include "shell/InitAddOn.h"

void InitAddOn::Start() {
    appOpen = preferences_.GetInt(kLaunchCountKey) + 1;
    preferences_.SetInt(kLaunchCountKey, appOpen);
    preferences_.SetInt(kRateUsDueKey, 1);
    host_.BannerShowadBottom(AppHost::TypeBanner::TYPE_SMARTBANNER);
    host_.BannerHidead();
    host_.createRewardVideo();
    host_.createHouseAdsInterstitial();
    scenes_.LoadAt(kNextScene);
}
