#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/scene/LoadingScene.h"
#include "app/scene/ThemePalette.h"
#include "shell/JavaReceiverAds.h"
#include "tests/scenarios/support/HomeFixture.h"
#include "themes/ThemeDesign.h"
#include "themes/ThemeManager.h"

namespace {
using shell::JavaReceiverAds;
using themes::ThemeDesign;
using themes::ThemeManager;

using Strings = std::vector<std::string>;

constexpr double kFrame = HeadlessHome::kFrameSeconds;
// The bar fills at its design speed; the home scene is let in half a second after that.
constexpr double kBarFullAt = 100.0 / scene::LoadingScene::kBarSpeed;

// What one launch did on its way to the home scene.
struct Road {
    Strings calls;
    double houseAdAt = -1.0;  // when the house interstitial was asked for; -1: never
    bool songListBeforeHome = false;
    // Whether the catalogue was read by the time the loading scene's bar was full.
    bool catalogueWhileLoading = false;
};

// Ticks the launch frame by frame until the home scene is in, noting when the house
// interstitial is asked for and whether the held-back home scene showed anything before.
Road FollowTheRoad(HomeFixture& f) {
    Road road;
    HeadlessHome& home = f.Home();
    while (!home.HomeIn() && home.Loop().Now() < 10.0) {
        home.Frames(1);
        for (const std::string& method : f.HostMethods()) {
            road.calls.push_back(method);
            if (method == "showHouseAdsInterstitial")
                road.houseAdAt = home.Loop().Now();
        }
        if (!home.HomeIn() && home.Loop().Now() > kFrame)
            road.songListBeforeHome = road.songListBeforeHome || f.El("ListSong").IsShown();
        if (!home.HomeIn() && home.Loop().Now() >= kBarFullAt)
            road.catalogueWhileLoading = road.catalogueWhileLoading || f.Data().initItemSong;
    }
    return road;
}

TEST(StartUpRoadTest, EveryLaunchComesHomeThroughTheLoadingSceneAndEvenOnesShowTheHouseAd) {
    HomeFixture f(SampleSongs(), HomeFixture::Road::ThroughLoadingScene);
    const Strings warmUp = {"showBannersADBottom", "hideBannersAD", "createRewardVideo",
                            "createHouseAdsInterstitial", "requestDataApp"};
    for (int launch = 1; launch <= 3; ++launch) {
        SCOPED_TRACE(launch);
        if (launch > 1)
            f.Restart();
        HeadlessHome& home = f.Home();
        // The receiver is there before the loading scene's first frame, and the screen is
        // kept on from the loading scene's start.
        const JavaReceiverAds* receiver = &home.Receiver();
        EXPECT_TRUE(home.ScreenSleep().neverSleeps);
        EXPECT_EQ(home.LaunchNumber(), launch);
        EXPECT_FALSE(home.HomeIn());
        // The warm-up calls are made in the loading scene's start.
        Strings calls = f.HostMethods();
        EXPECT_EQ(calls, warmUp);

        const Road road = FollowTheRoad(f);
        calls.insert(calls.end(), road.calls.begin(), road.calls.end());
        ASSERT_TRUE(home.HomeIn());
        EXPECT_FALSE(road.songListBeforeHome) << "the home scene is held back until released";

        Strings expected = warmUp;
        if (launch % 2 == 0) {
            expected.push_back("showHouseAdsInterstitial");
            EXPECT_GE(road.houseAdAt, kBarFullAt + 0.5 - kFrame / 2);
            EXPECT_LT(road.houseAdAt, kBarFullAt + 0.5 + 2 * kFrame);
            // The home scene comes on a later frame than the release that follows the ad.
            EXPECT_GT(home.HomeInAt(), road.houseAdAt);
        }
        EXPECT_EQ(calls, expected);
        EXPECT_NEAR(home.HomeInAt(), kBarFullAt + 0.5, 3 * kFrame);

        // The home scene has started: the song list is on screen with its rows in its first
        // frame, the catalogue read behind the loading scene, and the receiver of the loading
        // scene is the home scene's.
        EXPECT_TRUE(road.catalogueWhileLoading);
        EXPECT_TRUE(f.El("ListSong").IsShown());
        EXPECT_EQ(f.Data().itemSongs.size(), SampleSongs().size());
        EXPECT_EQ(f.El("ListSong/Scroll/row0/Title").Text(), f.Songs()[0]->Title());
        EXPECT_EQ(&f.Scene().Receiver(), receiver);
    }
}

// The loading scene wears the theme chosen last, read from the theme save, from its first
// frame on: the home screen then comes in the same colours.
TEST(StartUpRoadTest, TheLoadingSceneWearsTheThemeChosenLast) {
    const std::vector<ThemeManager::Theme> themes = ThemeManager::NamedThemes();
    const std::vector<ThemeManager::ItemId> ids = ThemeManager::NamedIds();
    auto colourOf = [&](int theme, const std::string& slot) {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (ids[i].id == slot)
                return themes[theme].themeItems[i].color;
        }
        throw std::out_of_range(slot);
    };
    HomeFixture f(SampleSongs(), HomeFixture::Road::ThroughLoadingScene);
    for (const int theme : {ThemeManager::kDefaultThemeIndex, 0, 4}) {
        SCOPED_TRACE(themes[theme].name);
        if (theme != ThemeManager::kDefaultThemeIndex) {
            ASSERT_TRUE(f.Home().FramesUntilHome(10.0));
            f.Press("ListSong/Menu");
            f.Press("Menu/Themes");
            f.Press("Theme/Scroll/row" + std::to_string(theme));
            f.Restart();
        }
        for (const std::string& slot : ThemeDesign::ColorIds()) {
            const auto* element = f.Home().LoadingElement(scene::ThemePalette::Element(slot));
            ASSERT_NE(element, nullptr) << slot;
            EXPECT_EQ(element->GetColor(), colourOf(theme, slot)) << slot;
        }
    }
}

}  // namespace
