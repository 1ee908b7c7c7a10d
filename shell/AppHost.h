#pragma once

#include <cstdint>
#include <string>

namespace shell {

// What the app asks of the activity that hosts it: toasts, the banner, interstitial and rewarded
// adverts, and the rating dialog. Every request returns at once and never fails towards its
// caller; whether and when the host shows something is the host's affair.
class AppHost {
public:
    enum class TypeBanner : std::int32_t {
        TYPE_BANNER = 0,
        TYPE_SMARTBANNER = 1,
        TYPE_MEDIUMBANNER = 2,
    };

    virtual ~AppHost() = default;

    // A short message to the user; the only way the app shows one.
    virtual void showToast(const std::string& msg) = 0;
    virtual void InterstitialShowad() = 0;
    virtual void BannerShowadBottom(TypeBanner type) = 0;
    virtual void BannerShowadTop(TypeBanner type) = 0;
    virtual void BannerHidead() = 0;
    virtual void showBannersAD() = 0;
    // Loads a rewarded video ahead of its showing.
    virtual void createRewardVideo() = 0;
    // The host answers with receiveOnRewardClosed on the app's receiver.
    virtual void showRewardVideo() = 0;
    virtual void createHouseAdsInterstitial() = 0;
    virtual void showHouseAdsInterstitial() = 0;
    virtual void requestDataApp() = 0;
    virtual void showRateUsDialog() = 0;
};

}  // namespace shell
