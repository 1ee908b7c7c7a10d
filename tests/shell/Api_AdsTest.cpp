/*
 * Checks how the ad operations turn into calls on the host activity, using a headless host that
 * records them. One table of operations feeds both the check that each makes a single traced call
 * and the check that no two look alike to the host. Further tests look at the arguments of toasts,
 * banners and vibrations. The rest break the host or change the set-up and check that errors are
 * logged, references released and the reward state kept right.
 */
#include "shell/Api_Ads.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/shell/HostFixture.h"

namespace {
using shell::Api_Ads;
using shell::TraceLog;

using platform::LogLevel;

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits or underscores, as GoogleTest demands. The operation runs on the fixture's own
// Api_Ads.
struct Operation {
    const char* name;
    std::function<void(Api_Ads&)> run;
};

// Every operation that asks the host activity for something.
const std::vector<Operation> kOperations = {
    {"Toast", [](Api_Ads& a) { a.showToast("Saved"); }},
    {"Interstitial", [](Api_Ads& a) { a.InterstitialShowad(); }},
    {"BannerBottom", [](Api_Ads& a) { a.BannerShowadBottom(Api_Ads::TypeBanner::TYPE_BANNER); }},
    {"BannerTop", [](Api_Ads& a) { a.BannerShowadTop(Api_Ads::TypeBanner::TYPE_BANNER); }},
    {"HideBanner", [](Api_Ads& a) { a.BannerHidead(); }},
    {"ShowBanners", [](Api_Ads& a) { a.showBannersAD(); }},
    {"CreateReward", [](Api_Ads& a) { a.createRewardVideo(); }},
    {"ShowReward", [](Api_Ads& a) { a.showRewardVideo(); }},
    {"CreateHouseAd", [](Api_Ads& a) { a.createHouseAdsInterstitial(); }},
    {"ShowHouseAd", [](Api_Ads& a) { a.showHouseAdsInterstitial(); }},
    {"DataApp", [](Api_Ads& a) { a.requestDataApp(); }},
    {"RateUs", [](Api_Ads& a) { a.showRateUsDialog(); }},
    {"RateUsGame", [](Api_Ads& a) { a.showRateUsDialogGame(); }},
    {"VibrateLight", [](Api_Ads& a) { a.Vibrate(Api_Ads::TypeVibrate::Light); }},
    {"VibrateMedium", [](Api_Ads& a) { a.Vibrate(Api_Ads::TypeVibrate::Medium); }},
    {"VibrateWeight", [](Api_Ads& a) { a.Vibrate(Api_Ads::TypeVibrate::Weight); }},
    {"PlayStore", [](Api_Ads& a) { a.openApplicationPlayStore(); }},
    {"Privacy", [](Api_Ads& a) { a.openPrivacyURL(); }},
    {"MoreApps", [](Api_Ads& a) { a.moreAppOnApplicationPlayStore(); }},
    {"MoreGames", [](Api_Ads& a) { a.showHouseAdsMoreGameDialog(); }},
    {"RewardReadyCheck", [](Api_Ads& a) { a.checkVideoRewardReady(); }},
    {"CreateInterstitialCP", [](Api_Ads& a) { a.createInterstitialsCP(); }},
    {"ShowInterstitialCP", [](Api_Ads& a) { a.showInterstitialsCP(); }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Operation. Without it a failure would print the parameter as raw bytes.
void PrintTo(const Operation& operation, std::ostream* out) {
    *out << operation.name;
}

// HostFixture already brings the test base class, so only the parameter interface is added to it.
class Api_AdsCallTest : public HostFixture, public ::testing::WithParamInterface<Operation> {};

INSTANTIATE_TEST_SUITE_P(Operations, Api_AdsCallTest, ::testing::ValuesIn(kOperations),
                         [](const auto& info) { return info.param.name; });

TEST_P(Api_AdsCallTest, IsOneTracedCallOnTheHostActivityThatHoldsNothingAfterwards) {
    GetParam().run(ads);

    // Asserted and not just expected, because the next lines read the first call and would run
    // past the end of an empty list.
    ASSERT_EQ(host.Calls().size(), 1u);
    EXPECT_EQ(host.Calls()[0].className, "test.player.Activity");
    EXPECT_FALSE(host.Calls()[0].isStatic);
    EXPECT_EQ(LinesAt(LogLevel::Info).size(), 1u);
    EXPECT_TRUE(LinesAt(LogLevel::Error).empty());
    // Every reference to a Java object taken for the call must have been given back by the time it
    // returns.
    EXPECT_EQ(host.HeldRefs(), 0u);
}

TEST_F(HostFixture, TheHostTellsEveryOperationApart) {
    // Method and arguments count together: the three vibrations share a method and differ in
    // duration, while the two banner places share an argument and differ in method. Two operations
    // that looked the same would collapse into one entry and leave the set smaller than the table.
    std::set<std::pair<std::string, std::vector<std::string>>> asked;
    for (const auto& operation : kOperations)
        operation.run(ads);

    for (const auto& call : host.Calls())
        asked.insert({call.method, call.args});
    EXPECT_EQ(asked.size(), kOperations.size());
}

TEST_F(HostFixture, ToastTextReachesTheHostUnchanged) {
    // Covers an empty text, a three-byte UTF-8 character, a line break, and quotes and separators,
    // which careless conversion or escaping would alter.
    const std::vector<std::string> texts = {"Saved", "", "Lagu \xe2\x9c\x93 favorit", "two\nlines",
                                            "a, b; \"c\""};
    for (const auto& text : texts)
        ads.showToast(text);

    std::vector<std::string> shown;
    for (const auto& call : host.CallsOf("showToast"))
        shown.push_back(call.args.at(0));
    // Compares whole lists, so a lost, doubled or reordered toast fails too.
    EXPECT_EQ(shown, texts);
}

TEST_F(HostFixture, BannersAskForTheirPlaceWithTheTypeAsItsNumber) {
    for (const auto type : {Api_Ads::TypeBanner::TYPE_BANNER, Api_Ads::TypeBanner::TYPE_SMARTBANNER,
                            Api_Ads::TypeBanner::TYPE_MEDIUMBANNER}) {
        const std::string number = std::to_string(static_cast<int>(type));
        SCOPED_TRACE(number);
        ads.BannerShowadTop(type);
        ads.BannerShowadBottom(type);

        const auto& calls = host.Calls();
        // Calls pile up over the rounds, so this round's pair is the last two. The check also
        // keeps the unsigned subtraction below from wrapping round on a short list.
        ASSERT_GE(calls.size(), 2u);
        const auto& top = calls[calls.size() - 2];
        const auto& bottom = calls.back();
        EXPECT_NE(top.method, bottom.method);
        EXPECT_EQ(top.args, std::vector<std::string>{number});
        EXPECT_EQ(bottom.args, std::vector<std::string>{number});
    }
}

TEST_F(HostFixture, StrongerVibrationsLastLongerAndAnUnknownOneIsLight) {
    // Makes the vibration and reads its duration back from the newest call, whose first argument
    // is a number in text form.
    const auto duration = [this](Api_Ads::TypeVibrate type) {
        ads.Vibrate(type);
        return std::stoi(host.Calls().back().args.at(0));
    };
    const int light = duration(Api_Ads::TypeVibrate::Light);
    const int medium = duration(Api_Ads::TypeVibrate::Medium);
    const int weight = duration(Api_Ads::TypeVibrate::Weight);

    EXPECT_GT(light, 0);
    EXPECT_LT(light, medium);
    EXPECT_LT(medium, weight);
    // 7 matches none of the three strengths used above and must fall back to the light duration.
    EXPECT_EQ(duration(static_cast<Api_Ads::TypeVibrate>(7)), light);
    // Each vibration is one method of the host, told apart by its duration.
    EXPECT_EQ(host.CallsOf(host.Calls().front().method).size(), 4u);
}

TEST_F(HostFixture, UnknownBannerTypeTracesButAsksNothing) {
    for (const auto type :
         {static_cast<Api_Ads::TypeBanner>(3), static_cast<Api_Ads::TypeBanner>(-1)}) {
        ads.BannerShowadBottom(type);
        ads.BannerShowadTop(type);
    }

    EXPECT_TRUE(host.Calls().empty());
    // Two unknown types at two places make four trace lines: the trace is written even though the
    // request is then dropped, and dropping it is not logged as an error.
    EXPECT_EQ(LinesAt(LogLevel::Info).size(), 4u);
    EXPECT_TRUE(LinesAt(LogLevel::Error).empty());
    EXPECT_EQ(host.HeldRefs(), 0u);
}

// The expected error is the complete log message, since the test compares it for equality and not
// as a part of a line.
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
                                      // The same text is thrown here and expected in the log, so
                                      // the exception's message must arrive there unchanged.
                                      h.FailMethod("showToast",
                                                   "java.lang.IllegalStateException: no window");
                                  },
                                  "java.lang.IllegalStateException: no window"}),
    [](const auto& info) { return info.param.name; });

TEST_P(Api_AdsFailureTest, CaughtLoggedAndReleased) {
    // The host has to be broken before the operation runs, as the fixture starts with a working
    // one.
    GetParam().breakHost(host);

    EXPECT_NO_THROW(ads.showToast("hello"));

    // Exactly one error line is allowed, so a failure that is logged again on its way out would
    // fail here.
    EXPECT_EQ(LinesAt(LogLevel::Error), std::vector<std::string>{GetParam().loggedError});
    EXPECT_EQ(host.HeldRefs(), 0u);
}

TEST_F(HostFixture, WrongActivityClassIsLoggedAsClassNotFound) {
    // A second instance on the same host and log, differing in its player package. The class name
    // it looks for starts with that package, and the host does not know such a class.
    Api_Ads elsewhere(host, log, host, {.playerPackage = "other.package"});

    elsewhere.InterstitialShowad();

    EXPECT_TRUE(host.Calls().empty());
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "ClassNotFoundException: other.package.HostActivity"));
}

TEST_F(HostFixture, ShowRewardVideoClearsReadyEvenWhenHostFails) {
    ads.receiveOnRewardLoaded();
    // Without this the last check would prove nothing, because a flag that was never set also
    // reads as false.
    ASSERT_TRUE(ads.getRewardReady());
    // Broken only after the reward is ready, so clearing the flag cannot depend on the host call
    // succeeding.
    host.SetAvailable(false);

    ads.showRewardVideo();

    EXPECT_FALSE(ads.getRewardReady());
}

TEST_F(HostFixture, TraceOnlyInsideEditor) {
    // The connection is static, so it also applies to the instance the fixture has already built.
    // Only the trace falls silent; the host call still goes out.
    TraceLog::Connect(&log, false);

    ads.showToast("quiet");

    EXPECT_TRUE(LinesAt(LogLevel::Info).empty());
    EXPECT_EQ(host.CallsOf("showToast").size(), 1u);
}

TEST_F(HostFixture, RateUsOpensStorePageOfThisApp) {
    ads.OnClickRateUs();

    EXPECT_EQ(host.OpenedAddresses(), std::vector<std::string>{"market://details?id=test.app"});
    // The store page is opened as an address, not through a method of the host activity, so no
    // call is recorded.
    EXPECT_TRUE(host.Calls().empty());
}

}  // namespace
