/*
 * Runs start-up in one pass without waiting; the launch count and prompt flag are stored before
 * the next scene is requested.
 */
#include "shell/InitAddOn.h"

#include "shell/Api_Ads.h"

void InitAddOn::Start() {
    appOpen = preferences_.GetInt(kLaunchCountKey) + 1;
    preferences_.SetInt(kLaunchCountKey, appOpen);
    preferences_.SetInt(kRateUsDueKey, 1);
    Api_Ads::BannerShowadBottom(Api_Ads::TypeBanner::TYPE_SMARTBANNER);
    Api_Ads::BannerHidead();
    Api_Ads::createRewardVideo();
    Api_Ads::createHouseAdsInterstitial();
    scenes_.LoadAt(kNextScene);
}
