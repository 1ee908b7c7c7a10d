#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/AddressOpener.h"
#include "platform/JavaBridge.h"
#include "platform/Log.h"

// The one way the app reaches the Android activity that hosts it: adverts, toasts, the rating
// dialog and the rewarded video. Every operation names a method of the host activity, returns at
// once and never fails towards its caller; a failure on the way is written to the log at error
// level. Main thread only.
class Api_Ads {
public:
    Api_Ads() = delete;

    enum class TypeBanner : std::int32_t {
        TYPE_BANNER = 0,
        TYPE_SMARTBANNER = 1,
        TYPE_MEDIUMBANNER = 2,
    };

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

    // Set once at start-up by the scene wiring. Without a bridge every host call fails and is
    // logged; without a log the failures go unreported.
    static void Connect(JavaBridge* bridge, platform::Log* log, AddressOpener* opener, Host host);
    // With the host build's default settings.
    static void Connect(JavaBridge* bridge, platform::Log* log, AddressOpener* opener);

    static void showToast(const std::string& msg);
    static void InterstitialShowad();
    static void BannerShowadBottom(TypeBanner type);
    static void BannerShowadTop(TypeBanner type);
    static void BannerHidead();
    static void showBannersAD();
    static void createRewardVideo();
    // Clears `isRewardReady` first; the host answers with receiveOnRewardClosed on the receiver.
    static void showRewardVideo();
    static void createHouseAdsInterstitial();
    static void showHouseAdsInterstitial();
    static void requestDataApp();
    static void showRateUsDialog();
    static void showRateUsDialogGame();
    static void Vibrate(TypeVibrate type);
    static void openApplicationPlayStore();
    static void openPrivacyURL();
    static void moreAppOnApplicationPlayStore();
    static void showHouseAdsMoreGameDialog();
    static void checkVideoRewardReady();
    static void createInterstitialsCP();
    static void showInterstitialsCP();

    // Opens the app's store page; no host call.
    static void OnClickRateUs();
    // The app's identifier in the store, of the host build connected last.
    static const std::string& ApplicationIdentifier() { return host_.applicationIdentifier; }
    static bool getRewardReady();
    // The host has a rewarded video loaded.
    static void receiveOnRewardLoaded();

    static std::string dataApp;
    static bool isRewardReady;

private:
    static std::string ActivityClassName();
    // Traces, finds the host activity and hands it to `use`; catches and logs any failure.
    static void WithActivity(const std::string& trace,
                             const std::function<void(JavaBridge::Ref activity)>& use);
    static void CallHost(const std::string& trace, const std::string& method,
                         const std::vector<std::string>& args = {});
    static void CallHostWithBanner(const std::string& trace, const std::string& method,
                                   TypeBanner type);

    static JavaBridge* bridge_;
    static platform::Log* log_;
    static AddressOpener* opener_;
    static Host host_;
};
