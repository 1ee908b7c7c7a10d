#include "shell/Api_Ads.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/shell/HostFixture.h"

namespace {

using platform::LogLevel;

struct HostCallCase {
    const char* name;
    std::function<void()> operation;
    std::string trace;
    std::string method;
    std::vector<std::string> args;
};

class Api_AdsCallTest : public HostFixture, public ::testing::WithParamInterface<HostCallCase> {};

INSTANTIATE_TEST_SUITE_P(
    Operations, Api_AdsCallTest,
    ::testing::Values(
        HostCallCase{"Toast",
                     [] { Api_Ads::showToast("Saved"); },
                     "showToast Saved",
                     "showToast",
                     {"Saved"}},
        HostCallCase{"EmptyToast", [] { Api_Ads::showToast(""); }, "showToast ", "showToast", {""}},
        HostCallCase{"Interstitial",
                     [] { Api_Ads::InterstitialShowad(); },
                     "Show Interstitials",
                     "showInterstitialsAD",
                     {}},
        HostCallCase{"BannerBottom",
                     [] { Api_Ads::BannerShowadBottom(Api_Ads::TypeBanner::TYPE_SMARTBANNER); },
                     "Show Banners Bottom",
                     "showBannersADBottom",
                     {"1"}},
        HostCallCase{"BannerTop",
                     [] { Api_Ads::BannerShowadTop(Api_Ads::TypeBanner::TYPE_MEDIUMBANNER); },
                     "Show Banners Top",
                     "showBannersADTop",
                     {"2"}},
        HostCallCase{
            "HideBanner", [] { Api_Ads::BannerHidead(); }, "Hide Banners", "hideBannersAD", {}},
        HostCallCase{"ShowBanners",
                     [] { Api_Ads::showBannersAD(); },
                     "Show showBannersAD",
                     "showBannersAD",
                     {}},
        HostCallCase{"CreateReward",
                     [] { Api_Ads::createRewardVideo(); },
                     "createRewardVideo",
                     "createRewardVideo",
                     {}},
        HostCallCase{"ShowReward",
                     [] { Api_Ads::showRewardVideo(); },
                     "showRewardVideo",
                     "showRewardVideo",
                     {}},
        HostCallCase{"CreateHouseAd",
                     [] { Api_Ads::createHouseAdsInterstitial(); },
                     "createHouseAdsInterstitial",
                     "createHouseAdsInterstitial",
                     {}},
        HostCallCase{"ShowHouseAd",
                     [] { Api_Ads::showHouseAdsInterstitial(); },
                     "showHouseAdsInterstitial",
                     "showHouseAdsInterstitial",
                     {}},
        HostCallCase{
            "DataApp", [] { Api_Ads::requestDataApp(); }, "requestDataApp", "requestDataApp", {}},
        HostCallCase{"RateUs",
                     [] { Api_Ads::showRateUsDialog(); },
                     "Show showRateUsDialog Api Ads",
                     "showRateUsDialog",
                     {}},
        HostCallCase{"RateUsGame",
                     [] { Api_Ads::showRateUsDialogGame(); },
                     "Show showRateUsDialogGame Api Ads",
                     "showRateUsDialogGame",
                     {}},
        HostCallCase{"VibrateMedium",
                     [] { Api_Ads::Vibrate(Api_Ads::TypeVibrate::Medium); },
                     "Vibrate Medium",
                     "Vibrate",
                     {"240"}},
        HostCallCase{"VibrateWeight",
                     [] { Api_Ads::Vibrate(Api_Ads::TypeVibrate::Weight); },
                     "Vibrate Weight",
                     "Vibrate",
                     {"360"}},
        HostCallCase{"VibrateUnknown",
                     [] { Api_Ads::Vibrate(static_cast<Api_Ads::TypeVibrate>(7)); },
                     "Vibrate 7",
                     "Vibrate",
                     {"140"}},
        HostCallCase{"PlayStore",
                     [] { Api_Ads::openApplicationPlayStore(); },
                     "openApplicationPlayStore",
                     "openApplicationPlayStore",
                     {}},
        HostCallCase{
            "Privacy", [] { Api_Ads::openPrivacyURL(); }, "openPrivacyURL", "openPrivacyURL", {}},
        HostCallCase{"MoreApps",
                     [] { Api_Ads::moreAppOnApplicationPlayStore(); },
                     "moreAppOnApplicationPlayStore",
                     "moreAppOnApplicationPlayStore",
                     {}},
        HostCallCase{"MoreGames",
                     [] { Api_Ads::showHouseAdsMoreGameDialog(); },
                     "showHouseAdsMoreGameDialog",
                     "showHouseAdsMoreGameDialog",
                     {}},
        HostCallCase{"RewardReadyCheck",
                     [] { Api_Ads::checkVideoRewardReady(); },
                     "checkVideoRewardReady",
                     "checkVideoRewardReady",
                     {}},
        HostCallCase{"CreateInterstitialCP",
                     [] { Api_Ads::createInterstitialsCP(); },
                     "createInterstitialsCP",
                     "createInterstitialsCP",
                     {}},
        HostCallCase{"ShowInterstitialCP",
                     [] { Api_Ads::showInterstitialsCP(); },
                     "Show Interstitials CP",
                     "showInterstitialsCP",
                     {}}),
    [](const auto& info) { return info.param.name; });

TEST_P(Api_AdsCallTest, TracesAndCallsHostActivity) {
    GetParam().operation();

    ASSERT_EQ(host.Calls().size(), 1u);
    const auto& call = host.Calls()[0];
    EXPECT_EQ(call.className, "test.player.Activity");
    EXPECT_EQ(call.method, GetParam().method);
    EXPECT_EQ(call.args, GetParam().args);
    EXPECT_FALSE(call.isStatic);
    EXPECT_EQ(LinesAt(LogLevel::Info), std::vector<std::string>{GetParam().trace});
    EXPECT_EQ(host.HeldRefs(), 0u);
}

TEST_F(HostFixture, UnknownBannerTypeTracesButAsksNothing) {
    Api_Ads::BannerShowadBottom(static_cast<Api_Ads::TypeBanner>(3));

    EXPECT_TRUE(host.Calls().empty());
    EXPECT_EQ(LinesAt(LogLevel::Info), std::vector<std::string>{"Show Banners Bottom"});
    EXPECT_TRUE(LinesAt(LogLevel::Error).empty());
    EXPECT_EQ(host.HeldRefs(), 0u);
}

struct FailureCase {
    const char* name;
    std::function<void(platform::HeadlessHost&)> breakHost;
    std::string loggedError;
};

class Api_AdsFailureTest : public HostFixture, public ::testing::WithParamInterface<FailureCase> {};

INSTANTIATE_TEST_SUITE_P(
    Failures, Api_AdsFailureTest,
    ::testing::Values(FailureCase{"NoJava", [](auto& h) { h.SetAvailable(false); },
                                  "The Java bridge is not available"},
                      FailureCase{"NoActivity", [](auto& h) { h.SetActivityMissing(true); },
                                  "The host activity is not available"},
                      FailureCase{"HostMethodThrows",
                                  [](auto& h) {
                                      h.FailMethod("showToast",
                                                   "java.lang.IllegalStateException: no window");
                                  },
                                  "java.lang.IllegalStateException: no window"}),
    [](const auto& info) { return info.param.name; });

TEST_P(Api_AdsFailureTest, CaughtLoggedAndReleased) {
    GetParam().breakHost(host);

    EXPECT_NO_THROW(Api_Ads::showToast("hello"));

    EXPECT_EQ(LinesAt(LogLevel::Error), std::vector<std::string>{GetParam().loggedError});
    EXPECT_EQ(host.HeldRefs(), 0u);
}

TEST_F(HostFixture, WrongActivityClassIsLoggedAsClassNotFound) {
    Api_Ads::Connect(&host, &log, &host, {.playerPackage = "other.package"});

    Api_Ads::InterstitialShowad();

    EXPECT_TRUE(host.Calls().empty());
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "ClassNotFoundException: other.package.HostActivity"));
}

TEST_F(HostFixture, NoBridgeConnectedIsLoggedNotThrown) {
    Api_Ads::Connect(nullptr, &log, nullptr);

    EXPECT_NO_THROW(Api_Ads::showRateUsDialog());
    EXPECT_NO_THROW(Api_Ads::OnClickRateUs());

    EXPECT_TRUE(log.Contains(LogLevel::Error, "The Java bridge is not available"));
}

TEST_F(HostFixture, ShowRewardVideoClearsReadyEvenWhenHostFails) {
    Api_Ads::receiveOnRewardLoaded();
    ASSERT_TRUE(Api_Ads::getRewardReady());
    host.SetAvailable(false);

    Api_Ads::showRewardVideo();

    EXPECT_FALSE(Api_Ads::getRewardReady());
}

TEST_F(HostFixture, TraceOnlyInsideEditor) {
    TraceLog::Connect(&log, false);

    Api_Ads::showToast("quiet");

    EXPECT_TRUE(LinesAt(LogLevel::Info).empty());
    EXPECT_EQ(host.CallsOf("showToast").size(), 1u);
}

TEST_F(HostFixture, RateUsOpensStorePageOfThisApp) {
    Api_Ads::OnClickRateUs();

    EXPECT_EQ(host.OpenedAddresses(), std::vector<std::string>{"market://details?id=test.app"});
    EXPECT_TRUE(host.Calls().empty());
}

}  // namespace
