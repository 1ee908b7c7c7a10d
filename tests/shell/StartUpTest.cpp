/*
 * Plays the three start-up scenes launch by launch against one settings file. Each start adds to a
 * stored launch count, asks the host to prepare ads, and leads to the next scene. The two with a
 * loading bar fill it by speed times frame time and wait a fixed delay after it is full, while
 * InitAddOn opens its scene inside Start. Even launches of the bar scenes also show the house ad,
 * so the tests run at least two launches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessSceneLoader.h"
#include "platform/headless/ui/HeadlessElement.h"
#include "shell/G_StartLoading.h"
#include "shell/InitAddOn.h"
#include "shell/Loader.h"
#include "tests/shell/LaunchFixture.h"

namespace {
using shell::G_StartLoading;
using shell::InitAddOn;
using shell::Loader;

using Strings = std::vector<std::string>;

class StartUpTest : public LaunchFixture {
protected:
    platform::HeadlessSceneLoader scenes;
    platform::ui::HeadlessElement bar;
    platform::ui::HeadlessElement text;
};

TEST_F(StartUpTest, LaunchesAreCountedAndEvenOnesShowTheHouseAdHalfASecondAfterAFullBar) {
    for (int launch = 1; launch <= 3; ++launch) {
        SCOPED_TRACE(launch);
        Restart();
        ForgetCalls();
        // Hides the fixture's loader, so each launch begins with no recorded loads.
        platform::HeadlessSceneLoader scenes;
        G_StartLoading loading(loop, *store, scenes, ads);
        loading.LoadingBar = &bar;
        // The amount is in percent and speed is percent per second, so the bar fills in about one
        // second.
        loading.speed = 100.0f;

        loading.Start();

        EXPECT_EQ(loading.appOpen, launch);
        EXPECT_EQ(store->GetInt("AppShowGameOpen"), launch);
        EXPECT_EQ(store->GetInt("ShowRateUsDialog"), 1);
        // The banner is asked for before it is hidden, all in the start's frame.
        EXPECT_EQ(HostMethods(),
                  (Strings{"showBannersADBottom 0", "hideBannersAD", "createRewardVideo",
                           "createHouseAdsInterstitial", "requestDataApp"}));
        // An ASSERT, because the next lines index the first load and would read past an empty
        // list.
        ASSERT_EQ(scenes.BackgroundLoads().size(), 1u);
        EXPECT_EQ(scenes.BackgroundLoads()[0].name, "Home");

        const double full = TickUntil([&] { return loading.isFinisLoading; });
        EXPECT_NEAR(full, loop.Now(), 1e-9);
        // Stops one frame short of the half second; the 1e-9 absorbs the rounding of summed frame
        // times.
        TickUntil([&] { return loop.Now() >= full + 0.5 - kFrame - 1e-9; });
        EXPECT_FALSE(scenes.BackgroundLoads()[0].released);
        EXPECT_EQ(CallsOf("showHouseAdsInterstitial"), 0u);

        const double released = TickUntil([&] { return scenes.BackgroundLoads()[0].released; });
        EXPECT_GE(released - full, 0.5 - 1e-9);
        // The release must come on the first frame at or after the half second, hence the window
        // of one frame.
        EXPECT_LT(released - full, 0.5 + kFrame);
        EXPECT_EQ(CallsOf("showHouseAdsInterstitial"), launch % 2 == 0 ? 1u : 0u);
        // Nothing may stay scheduled once the scene is released, or the loop would keep asking for
        // frames.
        EXPECT_FALSE(loop.WantsFrames());
    }
}

TEST_F(StartUpTest, AFrameThatOverfillsTheBarEndsTheFilling) {
    G_StartLoading loading(loop, *store, scenes, ads);
    loading.LoadingBar = &bar;
    loading.currentAmount = 99.0f;
    loading.speed = 4.0f;
    loading.Start();

    // One second at speed 4 takes 99 to 103, and the bar gets 103 / 100 = 1.03 without a clamp.
    loop.Tick(1.0);
    EXPECT_TRUE(loading.isFinisLoading);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 1.03f);

    // A value set by hand shows whether the scene still writes to the bar: after the fill has
    // ended it must stay at 0.5.
    bar.SetFillAmount(0.5f);
    loop.Tick(1.0);
    EXPECT_FLOAT_EQ(loading.currentAmount, 103.0f);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.5f);
}

TEST_F(StartUpTest, WithoutSpeedTheLoadingSceneStays) {
    G_StartLoading loading(loop, *store, scenes, ads);
    loading.LoadingBar = &bar;
    // Speed is left at its default, so the amount never grows and the background load is never
    // released.
    loading.Start();

    TickFor(10.0);

    EXPECT_FALSE(loading.isFinisLoading);
    EXPECT_FALSE(scenes.BackgroundLoads().at(0).released);
}

TEST_F(StartUpTest, InitAddOnCountsWarmsUpAndOpensTheNextSceneAtOnce) {
    for (int launch = 1; launch <= 2; ++launch) {
        Restart();
        ForgetCalls();
        platform::HeadlessSceneLoader scenes;
        // It takes no loop, so all its work has to be finished when Start returns.
        InitAddOn init(*store, scenes, ads);

        init.Start();

        EXPECT_EQ(init.appOpen, launch);
        EXPECT_EQ(store->GetInt("AppShowGameOpen"), launch);
        EXPECT_EQ(store->GetInt("ShowRateUsDialog"), 1);
        // The argument is 1 here, where the two bar scenes pass 0.
        EXPECT_EQ(HostMethods(), (Strings{"showBannersADBottom 1", "hideBannersAD",
                                          "createRewardVideo", "createHouseAdsInterstitial"}));
        EXPECT_EQ(scenes.IndexLoads(), std::vector<int>{1});
        EXPECT_FALSE(loop.WantsFrames());
    }
}

TEST(LoaderTextTest, ShowsTheWholePercentCutTowardsZero) {
    // The negative case must not print "-0", and 3e9 is above the largest 32-bit int, so the cut
    // needs a wider type. 99.99 shows that nothing is rounded up.
    const std::vector<std::pair<float, std::string>> cases = {
        {42.7f, "Loading 42% ..."},   {0.0f, "Loading 0% ..."},
        {-0.5f, "Loading 0% ..."},    {99.99f, "Loading 99% ..."},
        {100.3f, "Loading 100% ..."}, {3e9f, "Loading 3000000000% ..."},
    };
    for (const auto& [amount, shown] : cases)
        EXPECT_EQ(Loader::PercentText(amount), shown) << amount;
}

TEST_F(StartUpTest, LoaderOpensTheStoredLevelASecondAfterAFullBar) {
    struct Case {
        int storedLevel;  // written before the launch; 0: nothing written
        int expectedScene;
    };
    // Nothing stored opens build index 1; a stored level stays for later launches.
    const std::vector<Case> cases = {{0, 1}, {3, 3}, {0, 3}};
    for (std::size_t launch = 1; launch <= cases.size(); ++launch) {
        SCOPED_TRACE(launch);
        const Case& c = cases[launch - 1];
        Restart();
        ForgetCalls();
        // Written before the loader exists, as an earlier session would have left it. The third
        // launch writes nothing and still finds the 3.
        if (c.storedLevel != 0)
            store->SetInt("Level", c.storedLevel);
        platform::HeadlessSceneLoader scenes;
        Loader loader(loop, *store, scenes, ads);
        loader.percentText = &text;
        loader.loadingBar = &bar;
        loader.currentAmount = 40.0f;
        loader.speed = 2.7f;

        loader.Start();
        EXPECT_EQ(store->GetInt("CountAppOpen"), static_cast<int>(launch));
        EXPECT_EQ(store->GetInt("ShowRateUsDialog"), 1);
        EXPECT_EQ(HostMethods(), (Strings{"showBannersADBottom 0", "hideBannersAD",
                                          "createHouseAdsInterstitial", "createRewardVideo"}));

        // 40 + 2.7 * 1.0 = 42.7, shown as 42% in the text but as 0.427 on the bar, which keeps the
        // fraction.
        loop.Tick(1.0);
        EXPECT_EQ(text.Text(), "Loading 42% ...");
        EXPECT_FLOAT_EQ(bar.FillAmount(), 0.427f);

        // At 60 per second each frame adds 1, so the bar passes 100 after 58 frames, at about
        // 100.7.
        loader.speed = 60.0f;
        const double full = TickUntil([&] { return loader.isFinisLoading; });
        EXPECT_EQ(text.Text(), Loader::PercentText(loader.currentAmount));
        // One frame before the second is over, no scene may have been opened.
        TickFor(1.0 - kFrame);
        EXPECT_TRUE(scenes.IndexLoads().empty());

        // Drops the calls made by Start, so the list below holds just those made as the scene
        // opens.
        ForgetCalls();
        const double opened = TickUntil([&] { return !scenes.IndexLoads().empty(); });
        EXPECT_NEAR(opened - full, 1.0, kFrame);
        EXPECT_EQ(scenes.IndexLoads(), std::vector<int>{c.expectedScene});
        // On even launches the house ad must come before the banner; odd launches show the banner
        // alone.
        EXPECT_EQ(HostMethods(), launch % 2 == 0
                                     ? (Strings{"showHouseAdsInterstitial", "showBannersAD"})
                                     : (Strings{"showBannersAD"}));
        EXPECT_FALSE(loop.WantsFrames());
    }
}

}  // namespace
