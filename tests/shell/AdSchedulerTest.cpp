/*
 * Runs the ad scheduler and the first-run marker against stored integers and a loop the test ticks
 * by hand, then compares the calls that reached the host. A launch runs the loading scene, which
 * leaves the rating prompt due as 1 under "ShowRateUsDialog"; a scheduler that asks sets it to 0.
 * That stored value links one scene to the next, so most scenarios begin with a launch. The marker
 * keeps its count and its fired state under two keys of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessSceneLoader.h"
#include "platform/headless/ui/HeadlessElement.h"
#include "shell/AddOnManagerScript.h"
#include "shell/G_StartLoading.h"
#include "shell/JavaReceiverAds.h"
#include "shell/adsmap.h"
#include "tests/shell/LaunchFixture.h"

namespace {
using shell::AddOnManagerScript;
using shell::adsmap;
using shell::G_StartLoading;
using shell::JavaReceiverAds;

using Strings = std::vector<std::string>;

class AdSchedulerTest : public LaunchFixture {
protected:
    // The app starts again and its loading scene starts.
    void Launch() {
        Restart();
        platform::HeadlessSceneLoader scenes;
        platform::ui::HeadlessElement bar;
        G_StartLoading loading(loop, *store, scenes, ads);
        loading.LoadingBar = &bar;
        loading.Start();
        // Drops the calls the loading scene made in its start, so that later checks see the
        // scheduler's calls alone.
        ForgetCalls();
    }

    // A scene with the scheduler starts and runs for `seconds`.
    void ShowScene(bool showRateUs, bool showBanner, double seconds = 3.0) {
        // The scheduler lives only for this call. Returning destroys it, which stands for leaving
        // the scene, along with whatever it was still waiting for.
        AddOnManagerScript scheduler(loop, *store, ads, receiver);
        scheduler.isShowRateUs = showRateUs;
        scheduler.isShowBannerAd = showBanner;
        scheduler.Start();
        TickFor(seconds);
    }

    // Belongs to the fixture and outlives each scheduler, so a reward handler set on it is still
    // there when the next scheduler is built.
    JavaReceiverAds receiver{messages, ads, "Receiver"};
};

TEST_F(AdSchedulerTest, BannerAfterOneSecondAndTheRatingDialogOncePerLaunchAfterTwo) {
    Launch();
    AddOnManagerScript scheduler(loop, *store, ads, receiver);
    scheduler.isShowRateUs = true;
    scheduler.Start();

    // Stops one frame short of the second and then ticks that frame, so a call that comes early
    // fails as well as one that comes late.
    TickFor(1.0 - kFrame);
    EXPECT_EQ(HostMethods(), Strings{});
    TickFor(kFrame);
    EXPECT_EQ(HostMethods(), Strings{"showBannersAD"});
    TickFor(1.0 - kFrame);
    // Reading the calls does not clear them here: the list grows until ForgetCalls, so this still
    // shows the one banner call.
    EXPECT_EQ(HostMethods(), Strings{"showBannersAD"});
    TickFor(kFrame);
    EXPECT_EQ(HostMethods(), (Strings{"showBannersAD", "showRateUsDialog"}));
    EXPECT_EQ(store->GetInt("ShowRateUsDialog"), 0);
    EXPECT_FALSE(loop.WantsFrames());

    // The scene starts again in the same launch; the next launch asks again.
    ForgetCalls();
    ShowScene(true, true);
    EXPECT_EQ(HostMethods(), Strings{"showBannersAD"});
    Launch();
    ShowScene(true, true);
    EXPECT_EQ(HostMethods(), (Strings{"showBannersAD", "showRateUsDialog"}));
}

TEST_F(AdSchedulerTest, TheSwitchesChooseBannerAndRatingDialog) {
    struct Case {
        bool showRateUs;
        bool showBanner;
        Strings asked;
    };
    const std::vector<Case> cases = {
        {false, true, {"showBannersAD"}},
        {false, false, {"hideBannersAD"}},
        {true, false, {"hideBannersAD", "showRateUsDialog"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.showRateUs << c.showBanner);
        // Makes the prompt due again, so no case depends on what an earlier one asked.
        Launch();
        ShowScene(c.showRateUs, c.showBanner);
        EXPECT_EQ(HostMethods(), c.asked);
        // A scene that may not ask leaves the prompt due for one that may.
        EXPECT_EQ(store->GetInt("ShowRateUsDialog"), c.showRateUs ? 0 : 1);
    }
}

TEST_F(AdSchedulerTest, ASceneLeftBeforeTheRatingDialogLeavesItDue) {
    Launch();
    // 1.5 seconds lie between the banner at 1 and the dialog at 2, so the scene ends with the
    // dialog still pending.
    ShowScene(true, true, 1.5);
    EXPECT_EQ(HostMethods(), Strings{"showBannersAD"});
    EXPECT_FALSE(loop.WantsFrames());

    ShowScene(true, true);
    // Counts over both scenes: the abandoned one must not add a second dialog.
    EXPECT_EQ(CallsOf("showRateUsDialog"), 1u);
}

TEST_F(AdSchedulerTest, AStaleRewardHandlerIsDroppedWhenTheSchedulerComes) {
    std::vector<bool> rewards;
    receiver.OnRewardClosed = [&](bool rewarded) { rewards.push_back(rewarded); };

    // Building the scheduler is enough to drop the handler; Start is not called.
    AddOnManagerScript scheduler(loop, *store, ads, receiver);
    host.Reply("receiveOnRewardClosed", "sukses");
    loop.Tick(kFrame);

    EXPECT_FALSE(receiver.OnRewardClosed);
    EXPECT_TRUE(rewards.empty());
}

TEST_F(AdSchedulerTest, TheFirstRunMarkerFiresOnceAfterItsCount) {
    struct Case {
        int showAdsOnMaps;
        // Stored after each start: "adsOnmap" and "adsOnmapStatus".
        std::vector<std::pair<int, int>> stored;
    };
    // With a count of 2, the first two starts store 1 and 2, the third resets the count to 0 and
    // fires, and the fourth changes nothing. With 0 the first start fires.
    const std::vector<Case> cases = {
        {0, {{0, 1}, {0, 1}, {0, 1}}},
        {2, {{1, 0}, {2, 0}, {0, 1}, {0, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.showAdsOnMaps);
        // The store survives Restart, so without this reset the second case would begin with the
        // marker already fired.
        store->SetInt("adsOnmap", 0);
        store->SetInt("adsOnmapStatus", 0);
        for (std::size_t start = 0; start < c.stored.size(); ++start) {
            Restart();
            adsmap marker(*store);
            marker.showAdsOnMaps = c.showAdsOnMaps;
            marker.Start();
            const auto [count, fired] = c.stored[start];
            EXPECT_EQ(store->GetInt("adsOnmap"), count) << "start " << start + 1;
            EXPECT_EQ(store->GetInt("adsOnmapStatus"), fired) << "start " << start + 1;
            EXPECT_EQ(marker.adsOnmapStatusCount, fired) << "start " << start + 1;
        }
    }
}

TEST_F(AdSchedulerTest, AFiredMarkerLeavesItsCountAlone) {
    store->SetInt("adsOnmapStatus", 1);
    store->SetInt("adsOnmap", 7);
    adsmap marker(*store);

    marker.Start();

    EXPECT_EQ(store->GetInt("adsOnmap"), 7);
    // The stored count is still loaded into the marker, though it no longer grows.
    EXPECT_EQ(marker.gamesPlayed, 7);
}

}  // namespace
