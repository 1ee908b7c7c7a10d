#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/AddressOpener.h"
#include "platform/JavaBridge.h"
#include "platform/Log.h"
#include "shell/AppHost.h"

namespace shell {

// The bridge to the Android activity that hosts the app: adverts, toasts, the rating dialog and
// the rewarded video. Every operation names a method of the host activity, returns at once and
// never fails towards its caller; a failure on the way is written to the log at error level. One
// bridge lives for the whole run and is handed to whoever asks the host for something. Main
// thread only.
class Api_Ads : public AppHost {
public:
    enum class TypeVibrate : std::int32_t {
        Light = 0,
        Medium = 1,
        Weight = 2,
    };

    // Where the host activity is found; settings of the host build.
    struct Host {
        // True: the activity class lives in the player package; false: in the app's own package.
        bool usePlayerPackage = true;
        std::string playerPackage = "org.karaoke.player";
        std::string applicationIdentifier = "org.karaoke.app";
        std::string activityClass = "HostActivity";
    };

    // The host activity is reached through `bridge` and store pages are opened through
    // `opener`; failures go to `log`.
    Api_Ads(JavaBridge& bridge, platform::Log& log, AddressOpener& opener, Host host);
    // With the host build's default settings.
    Api_Ads(JavaBridge& bridge, platform::Log& log, AddressOpener& opener);
    Api_Ads(const Api_Ads&) = delete;
    Api_Ads& operator=(const Api_Ads&) = delete;

    void showToast(const std::string& msg) override;
    void InterstitialShowad() override;
    void BannerShowadBottom(TypeBanner type) override;
    void BannerShowadTop(TypeBanner type) override;
    void BannerHidead() override;
    void showBannersAD() override;
    void createRewardVideo() override;
    // Clears `isRewardReady` first.
    void showRewardVideo() override;
    void createHouseAdsInterstitial() override;
    void showHouseAdsInterstitial() override;
    void requestDataApp() override;
    void showRateUsDialog() override;
    void showRateUsDialogGame();
    void Vibrate(TypeVibrate type);
    void openApplicationPlayStore();
    void openPrivacyURL();
    void moreAppOnApplicationPlayStore();
    void showHouseAdsMoreGameDialog();
    void checkVideoRewardReady();
    void createInterstitialsCP();
    void showInterstitialsCP();

    // Opens the app's store page; no host call.
    void OnClickRateUs();
    // The app's identifier in the store.
    const std::string& ApplicationIdentifier() const { return host_.applicationIdentifier; }
    bool getRewardReady() const { return isRewardReady; }
    // The host has a rewarded video loaded.
    void receiveOnRewardLoaded() { isRewardReady = true; }

    std::string dataApp;
    bool isRewardReady = false;

private:
    std::string ActivityClassName() const;
    // Traces, finds the host activity and hands it to `use`; catches and logs any failure.
    void WithActivity(const std::string& trace,
                      const std::function<void(JavaBridge::Ref activity)>& use);
    void CallHost(const std::string& trace, const std::string& method,
                  const std::vector<std::string>& args = {});
    void CallHostWithBanner(const std::string& trace, const std::string& method, TypeBanner type);

    JavaBridge& bridge_;
    platform::Log& log_;
    AddressOpener& opener_;
    const Host host_;
};

}  // namespace shell
