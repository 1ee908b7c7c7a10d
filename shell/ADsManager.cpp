/*
 * Forwards each button operation to one static Api_Ads call and keeps no state of its own. The top
 * banner asks for the plain type, the bottom one for the smart type.
 */
#include "shell/ADsManager.h"

#include "shell/Api_Ads.h"

void ADsManager::onCreateBannerTop() {
    Api_Ads::BannerShowadTop(Api_Ads::TypeBanner::TYPE_BANNER);
}

void ADsManager::onCreateBannerBottom() {
    Api_Ads::BannerShowadBottom(Api_Ads::TypeBanner::TYPE_SMARTBANNER);
}

void ADsManager::onShowInter() {
    Api_Ads::InterstitialShowad();
}

void ADsManager::onCreateRewarded() {
    Api_Ads::createRewardVideo();
}

void ADsManager::onHideBannner() {
    Api_Ads::BannerHidead();
}

void ADsManager::showRateApp() {
    Api_Ads::showRateUsDialog();
}

void ADsManager::showBannersAD() {
    Api_Ads::showBannersAD();
}
