/*
 * Drives the desktop host through the same Api_Ads calls the app makes and compares what reaches
 * the screen. Calls go from ads_ to host_, which shows things on the QML root; the root's "shown"
 * list records them in order. Answers travel back through messages_ and reach receiver_ when the
 * loop ticks, so tests call Frame() before checking them. Time passes only by ticking loop_, which
 * lets gaps and card times be tested without waiting.
 */
#include "app/desktop/DesktopHost.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/FrameLoop.h"
#include "platform/HostMessages.h"
#include "platform/headless/MemoryLog.h"
#include "shell/Api_Ads.h"
#include "shell/JavaReceiverAds.h"
#include "tests/support/QmlWindow.h"

namespace {
using shell::Api_Ads;
using shell::InterstitialSpacing;
using shell::JavaReceiverAds;

// The app's host calls answered by the desktop's host activity on a host layer that notes what
// it shows, with the app's receiver taking the host's answers.
class DesktopHostTest : public testing::Test {
protected:
    // The body runs before the members are destroyed, so the path is still valid here.
    ~DesktopHostTest() override { std::filesystem::remove(ratingShown_); }

    // The list grows until a test sets the property to an empty one, so without that a check sees
    // everything shown since the fixture was built.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const QString& what : window_.Root()->property("shown").toStringList())
            shown.push_back(what.toStdString());
        return shown;
    }
    // Lets the host's answers arrive.
    void Frame() { loop_.Tick(1.0 / 60.0); }

    // Members are built in the order declared and destroyed in reverse. Each one below takes only
    // members above it, so moving host_ over messages_ or ratingShown_ would hand it something not
    // yet built.
    const Api_Ads::Host settings_{.playerPackage = "test.player", .activityClass = "Activity"};
    QmlWindow window_{KARAOKE_HOST_LAYER_STUB};
    platform::MemoryLog log_;
    platform::FrameLoop loop_;
    HostMessages messages_{loop_, log_};
    // The host's own note of its rating dialog, for every test one whose gap is long over.
    const std::filesystem::path ratingShown_ = [] {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("rating-") + test->test_suite_name() + "-" + test->name();
        // Parameterised tests have slashes in their names, which would be read as folders that do
        // not exist. Calls/DesktopHostCallTest with the case Toast gives a file name starting
        // "rating-Calls_DesktopHostCallTest-" and ending "_Toast". Naming the file after the test
        // also keeps tests from sharing a note.
        std::replace(name.begin(), name.end(), '/', '_');
        const auto file = std::filesystem::path(::testing::TempDir()) / name;
        std::ofstream(file) << "0\n";
        return file;
    }();
    DesktopHost host_{
        window_.Root(), messages_,   loop_, "test.player.Activity", JavaReceiverAds::kObjectName,
        log_,           ratingShown_};
    Api_Ads ads_{host_, log_, host_, settings_};
    JavaReceiverAds receiver_{messages_, ads_};
};

// One host call and the exact list it must leave on screen. An empty list means the call shows
// nothing, yet it must still be understood.
struct HostCallCase {
    const char* name;
    std::function<void(Api_Ads&)> call;
    std::vector<std::string> shown;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const HostCallCase& c, std::ostream* out) {
    *out << c.name;
}

class DesktopHostCallTest : public DesktopHostTest,
                            public testing::WithParamInterface<HostCallCase> {};

// Each case gets a fresh fixture, so the interstitial and rating rows do not use up each other's
// gap. The last lambda turns `name` into the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Calls, DesktopHostCallTest,
    testing::Values(
        HostCallCase{"Toast", [](Api_Ads& a) { a.showToast("Saved"); }, {"toast Saved"}},
        HostCallCase{"Interstitial", [](Api_Ads& a) { a.InterstitialShowad(); }, {"interstitial"}},
        HostCallCase{"HouseInterstitial",
                     [](Api_Ads& a) { a.showHouseAdsInterstitial(); },
                     {"interstitial"}},
        HostCallCase{
            "CrossPromotion", [](Api_Ads& a) { a.showInterstitialsCP(); }, {"interstitial"}},
        HostCallCase{
            "BannerAtTheBottom",
            [](Api_Ads& a) { a.BannerShowadBottom(Api_Ads::TypeBanner::TYPE_SMARTBANNER); },
            {"banner at the bottom"}},
        HostCallCase{"Banners", [](Api_Ads& a) { a.showBannersAD(); }, {"banner at the bottom"}},
        HostCallCase{"BannerAtTheTop",
                     [](Api_Ads& a) { a.BannerShowadTop(Api_Ads::TypeBanner::TYPE_BANNER); },
                     {"banner at the top"}},
        HostCallCase{"HideBanner", [](Api_Ads& a) { a.BannerHidead(); }, {"no banner"}},
        HostCallCase{"RewardedVideo",
                     [](Api_Ads& a) { a.showRewardVideo(); },
                     {"rewarded video of " + std::to_string(DesktopHost::kRewardedSeconds) + " s"}},
        HostCallCase{"RateUs", [](Api_Ads& a) { a.showRateUsDialog(); }, {"rating dialog"}},
        HostCallCase{
            "RateUsInGame", [](Api_Ads& a) { a.showRateUsDialogGame(); }, {"rating dialog"}},
        HostCallCase{"DataRequest", [](Api_Ads& a) { a.requestDataApp(); }, {}},
        HostCallCase{"AdvertLoading", [](Api_Ads& a) { a.createHouseAdsInterstitial(); }, {}},
        HostCallCase{"Vibration", [](Api_Ads& a) { a.Vibrate(Api_Ads::TypeVibrate::Weight); }, {}},
        HostCallCase{"ReadinessCheck", [](Api_Ads& a) { a.checkVideoRewardReady(); }, {}}),
    [](const auto& info) { return info.param.name; });

TEST_P(DesktopHostCallTest, ShowsWhatAPhoneWouldAndIsUnderstood) {
    GetParam().call(ads_);
    // Delivers the queued answers first; otherwise one that nobody understands could be logged too
    // late for the check below.
    Frame();

    EXPECT_EQ(Shown(), GetParam().shown);
    // A host method or an answer that nobody understood would be logged.
    for (const auto& line : log_.lines)
        ADD_FAILURE() << line.message;
}

TEST_F(DesktopHostTest, TheRatingDialogShowsOnceAGapAlsoAfterARestart) {
    ads_.showRateUsDialog();
    // The note file starts at 0, so the first call may show the dialog; this second one falls
    // inside the new gap and must add nothing.
    ads_.showRateUsDialog();
    Frame();
    EXPECT_EQ(Shown(), std::vector<std::string>{"rating dialog"});

    window_.Root()->setProperty("shown", QStringList());
    // The new host is given the same note file as the first, which is how the gap can carry over a
    // restart.
    DesktopHost restarted(window_.Root(), messages_, loop_, "test.player.Activity",
                          JavaReceiverAds::kObjectName, log_, ratingShown_);
    Api_Ads(restarted, log_, restarted, settings_).showRateUsDialog();
    Frame();
    EXPECT_TRUE(Shown().empty());
}

TEST_F(DesktopHostTest, StorePagesSayTheyOpenOnThePhone) {
    for (const auto open :
         {&Api_Ads::openApplicationPlayStore, &Api_Ads::openPrivacyURL,
          &Api_Ads::moreAppOnApplicationPlayStore, &Api_Ads::showHouseAdsMoreGameDialog}) {
        window_.Root()->setProperty("shown", QStringList());
        (ads_.*open)();
        // An assertion that ends the test, because the next line reads element 0 and an empty list
        // would make that undefined.
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_EQ(Shown()[0].rfind("toast ", 0), 0u) << Shown()[0];
    }
}

// A page address from the settings could name any file; only the app's own pages open.
TEST_F(DesktopHostTest, LocalFilesOutsideTheAppsPagesAreNotOpened) {
    const auto pages = std::filesystem::path(::testing::TempDir()) / "desktop-host-pages";
    std::filesystem::create_directories(pages);
    // A link left by an interrupted run would make create_symlink throw.
    std::filesystem::remove(pages / "escape.html");
    std::filesystem::create_symlink("/etc/hostname", pages / "escape.html");
    DesktopHost host(window_.Root(), messages_, loop_, "test.player.Activity",
                     JavaReceiverAds::kObjectName, log_, ratingShown_, pages);
    // Three ways out of the pages folder: a direct path, a link that lies inside but points
    // outside, and a path with "..". The last one goes up, back into the folder and up again,
    // ending at x.html beside it.
    for (const std::string& address :
         {std::string("file:///etc/hostname"), "file://" + (pages / "escape.html").string(),
          "file://" + (pages / "../desktop-host-pages/../x.html").string()}) {
        window_.Root()->setProperty("shown", QStringList());
        host.Open(address);
        EXPECT_EQ(Shown(), std::vector<std::string>{"toast No program here opens " + address});
    }
    std::filesystem::remove_all(pages);
}

TEST_F(DesktopHostTest, ARewardedVideoIsReadyAtOnceAndRewardsOnlyWhenWatched) {
    ads_.createRewardVideo();
    Frame();
    EXPECT_TRUE(ads_.getRewardReady());

    for (const bool watch : {true, false}) {
        // Empty until the receiver answers, so a missing answer fails the comparison for both
        // values of `watch` and is not mistaken for false.
        std::optional<bool> result;
        receiver_.OnRewardClosed = [&result](bool rewarded) { result = rewarded; };
        ads_.showRewardVideo();
        // Plays the user's part by calling the QML root's function; the frame after it brings the
        // answer to OnRewardClosed.
        QMetaObject::invokeMethod(window_.Root(), watch ? "rewardWatched" : "rewardSkipped");
        Frame();
        EXPECT_EQ(result, watch);
    }
}

TEST_F(DesktopHostTest, InterstitialsComeAtMostOnceInTheirGap) {
    ads_.InterstitialShowad();
    // Three different calls share one gap, so only the first gets a card.
    ads_.showInterstitialsCP();
    ads_.showHouseAdsInterstitial();
    EXPECT_EQ(Shown(), std::vector<std::string>{"interstitial"});

    // One tick spans the whole gap. It also outlasts the first card, hence "card closed" between
    // the two interstitials.
    loop_.Tick(InterstitialSpacing::kGapSeconds);
    ads_.InterstitialShowad();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"interstitial", "card closed", "interstitial"}));
}

// The desktop's card goes by itself once it was on screen for its time on the loop's clock,
// which stands still while a tutorial holds the card back; a phone's interstitial stays until
// it is closed.
TEST_F(DesktopHostTest, TheAdvertCardGoesOnceItWasOnScreenForItsTime) {
    QQuickItem* card = window_.Item("Host/Interstitial");
    card->setProperty("held", true);
    ads_.InterstitialShowad();
    // The card has been asked for but is held, so these ten seconds must not count towards its
    // time.
    loop_.Tick(10.0);
    EXPECT_TRUE(card->property("asked").toBool());
    EXPECT_EQ(card->property("progress").toDouble(), 0.0);

    card->setProperty("held", false);
    // Stops one second short of the card's time, checking that progress is the share elapsed:
    // second 1 gives 1 / kCardSeconds. The tick after the loop is the one that closes the card.
    for (int second = 1; second < DesktopHost::kCardSeconds; ++second) {
        loop_.Tick(1.0);
        EXPECT_TRUE(card->property("asked").toBool()) << second;
        EXPECT_DOUBLE_EQ(card->property("progress").toDouble(), second / DesktopHost::kCardSeconds);
    }
    loop_.Tick(1.0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"interstitial", "card closed"}));

    window_.Root()->setProperty("phoneHost", true);
    // The gap since the first interstitial must pass, or the next call would show no card and the
    // last check would fail.
    loop_.Tick(InterstitialSpacing::kGapSeconds);
    ads_.InterstitialShowad();
    loop_.Tick(10.0);
    EXPECT_TRUE(card->property("asked").toBool());
}

}  // namespace
