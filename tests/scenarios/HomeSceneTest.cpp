#include "app/scene/HomeScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/storage/FileKeyValueStore.h"
#include "shell/Api_Ads.h"
#include "tests/scenarios/support/HomeFixture.h"
#include "themes/ThemeDesign.h"

namespace {
using browse::NewScreenManager;
using controller::GameManager;
using shell::Api_Ads;
using shell::JavaReceiverAds;
using shell::SetupNotice;
using themes::ThemeDesign;
using themes::ThemeScreen;

bool SongListTutorialOnScreen(HomeFixture& f) {
    return f.El("ListSong/SceneTutorrial/Pop1").IsShown();
}

// The app's settings as the next start reads them.
int StoredInt(const std::filesystem::path& data, const char* key) {
    platform::MemoryLog log;
    return platform::FileKeyValueStore(data / "preferences.json", log).GetInt(key);
}

// What every launch's start-up does before the home scene: arm this launch's rating prompt.
void Launch(const std::filesystem::path& data) {
    platform::MemoryLog log;
    platform::FileKeyValueStore(data / "preferences.json", log).SetInt("ShowRateUsDialog", 1);
}

bool Has(const std::vector<std::string>& methods, const std::string& method) {
    return std::find(methods.begin(), methods.end(), method) != methods.end();
}

// Past a first start's consent panel and the song list's tutorial after it, which take the
// back key before the panels do.
void PastTheFirstStart(HomeFixture& f) {
    f.Press("Consent/Accept");
    f.Wait(1.5);
    f.Press("ListSong/SceneTutorrial/Pop1/Next");
    f.Press("ListSong/SceneTutorrial/Pop2/Close");
    f.Wait(1);
}

TEST(HomeSceneTest, TutorialsAreShownOncePerInstallationAcrossARestart) {
    HomeFixture f;
    f.Press("Consent/Accept");
    f.Wait(1.5);
    EXPECT_TRUE(SongListTutorialOnScreen(f));
    // The app is closed while the song list's tutorial is on screen, before the player opened.
    f.Restart();
    f.Wait(1.5);
    EXPECT_FALSE(f.El("ListSong/SceneTutorrial").IsShown());

    f.Game().PlaytSong(*f.Songs()[0]);
    f.Wait(1.5);
    EXPECT_TRUE(f.El("Player/SceneTutorrialPlayer/Pop1").IsShown());
    f.Restart();
    f.Game().PlaytSong(*f.Songs()[0]);
    f.Wait(1.5);
    EXPECT_FALSE(f.El("Player/SceneTutorrialPlayer").IsShown());
    EXPECT_FALSE(f.El("ListSong/SceneTutorrial").IsShown());
}

// The song list's tutorial waits for the consent panel over the list, also across a start that
// ended with the panel on screen; the back key closes the panel for this start only.
TEST(HomeSceneTest, TheSongListsTutorialComesOnceTheConsentPanelHasGone) {
    HomeFixture f;
    f.Wait(1.5);
    EXPECT_TRUE(f.El("Consent").IsShown());
    EXPECT_FALSE(f.El("ListSong/SceneTutorrial").IsShown());
    f.Restart();
    f.Wait(1.5);
    EXPECT_FALSE(f.El("ListSong/SceneTutorrial").IsShown());

    f.Scene().Back().Press();
    EXPECT_FALSE(f.El("Consent").IsShown());
    EXPECT_FALSE(f.El("ExitPopup").IsShown());
    f.Wait(1.5);
    EXPECT_TRUE(SongListTutorialOnScreen(f));
    EXPECT_EQ(StoredInt(f.DataFolder(), "PPPanel"), 0);

    f.Restart();
    f.Wait(1.5);
    EXPECT_TRUE(f.El("Consent").IsShown());
    EXPECT_FALSE(f.El("ListSong/SceneTutorrial").IsShown());
}

TEST(HomeSceneTest, ARewardedVideoReportsToItsHandlerOnceWithTheHostsVerdict) {
    struct Case {
        const char* answer;
        bool rewarded;
    };
    const std::vector<Case> cases = {
        {"sukses", true}, {"Sukses", false}, {"sukses ", false}, {"", false}, {"gagal", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.answer + "\"");
        HomeFixture f;
        std::vector<bool> verdicts;
        JavaReceiverAds& receiver = f.Scene().Receiver();
        receiver.OnRewardClosed = [&verdicts](bool rewarded) { verdicts.push_back(rewarded); };
        f.Home().Ads().showRewardVideo();
        EXPECT_EQ(f.HostMethods(), std::vector<std::string>{"showRewardVideo"});

        f.Home().SendHostMessage(JavaReceiverAds::kObjectName, "receiveOnRewardClosed", c.answer);
        EXPECT_TRUE(verdicts.empty());  // messages arrive with the next frame
        f.Frames(1);
        EXPECT_EQ(verdicts, std::vector<bool>{c.rewarded});

        // A second message without a new request finds no handler.
        f.Home().SendHostMessage(JavaReceiverAds::kObjectName, "receiveOnRewardClosed", "sukses");
        f.Frames(1);
        EXPECT_EQ(verdicts.size(), 1u);
        EXPECT_FALSE(receiver.OnRewardClosed);
    }
}

TEST(HomeSceneTest, TheChosenThemeAndTheFreeChangesUsedOutlastARestart) {
    HomeFixture f;
    PastTheFirstStart(f);
    f.Press("ListSong/Menu");
    f.Press("Menu/Themes");
    for (const char* row : {"Theme/Scroll/row4", "Theme/Scroll/row2"})
        f.Press(row);
    // The back key closes the chooser, as its close button does.
    f.Scene().Back().Press();
    EXPECT_FALSE(f.El("Theme").IsShown());

    f.Restart();
    f.Press("ListSong/Menu");
    f.Press("Menu/Themes");

    EXPECT_EQ(f.Scene().Themes().ActiveTheme().name, "Phases Light");
    EXPECT_EQ(f.El("Theme/Scroll/row2/Border").GetColor(), (platform::ui::Color{1, 1, 1, 1}));
    EXPECT_NE(f.El("Theme/Scroll/row7/Border").GetColor(), (platform::ui::Color{1, 1, 1, 1}));
    f.Press("Theme/Scroll/row0");
    f.Press("Theme/Scroll/row1");
    EXPECT_EQ(f.Scene().Themes().ActiveThemeIndex(), 0);
    EXPECT_TRUE(f.El("Theme/Lock").IsShown());
    // The back key closes the lock panel in front first, then the chooser.
    f.Scene().Back().Press();
    EXPECT_FALSE(f.El("Theme/Lock").IsShown());
    EXPECT_TRUE(f.El("Theme").IsShown());
    f.Scene().Back().Press();
    EXPECT_FALSE(f.El("Theme").IsShown());
}

TEST(HomeSceneTest, TheVolumeControlShowsTheVolumeASongStartRaised) {
    HomeFixture f;
    auto& volume = dynamic_cast<platform::ui::Slider&>(f.El("Player/Volume"));
    f.Game().PlaytSong(*f.Songs()[0]);
    volume.SetValue(0.25f);
    EXPECT_FLOAT_EQ(f.Game().VolumePlayerMidi(), 0.25f);
    f.Frames(1);
    EXPECT_FLOAT_EQ(volume.Value(), 0.25f);

    f.Game().PlaytSong(*f.Songs()[1]);
    f.Frames(1);
    EXPECT_FLOAT_EQ(f.Game().VolumePlayerMidi(), 1.0f);
    EXPECT_FLOAT_EQ(volume.Value(), 1.0f);
}

TEST(HomeSceneTest, EveryLayoutElementIsAvailableUnderItsName) {
    HomeFixture f;
    for (const scene::SceneElement& element : scene::HomeScene::Layout()) {
        EXPECT_NE(f.Home().Screen().Find(element.name).element, nullptr) << element.name;
    }
    EXPECT_EQ(f.Home().Screen().Find("ListSong/Scroll/row6").element, nullptr);
    EXPECT_EQ(f.Home().Screen().Find("ListSong/Scroll/row01").element, nullptr);
    EXPECT_NE(f.Home().Screen().Find("ListSong/Scroll/row5/animPlaying").element, nullptr);
}

TEST(HomeSceneTest, AThemeChangeRecoloursThePaletteTheTextsTheMenuAndTheSungLyrics) {
    HomeFixture f;
    f.Game().PlaytSong(*f.Songs()[0]);
    f.Frames(1);
    const auto themes = ThemeDesign::Themes();
    const auto ids = ThemeDesign::Ids();
    auto colour = [&](std::size_t theme, const std::string& slot) {
        for (std::size_t at = 0; at < ids.size(); ++at) {
            if (ids[at].id == slot)
                return themes[theme].themeItems[at].color;
        }
        throw std::out_of_range(slot);
    };
    // The start's theme, then two changes, each seen at the next lyric of the song.
    const std::vector<std::size_t> order = {7, 0, 2};
    for (std::size_t step = 0; step < order.size(); ++step) {
        const std::size_t theme = order[step];
        SCOPED_TRACE(themes[theme].name);
        f.Scene().Themes().SetActiveTheme(static_cast<std::int32_t>(theme));
        for (const std::string& slot : ThemeDesign::ColorIds()) {
            EXPECT_EQ(f.El(scene::HomeScene::PaletteElement(slot)).GetColor(), colour(theme, slot))
                << slot;
        }
        EXPECT_EQ(f.El("Player/Artist").GetColor(), colour(theme, ThemeDesign::kTextSecondary));
        EXPECT_EQ(f.El("Menu/Themes").GetTints().highlighted,
                  colour(theme, ThemeDesign::kAccentBright));

        f.Scene().Lyrics().timePosition = f.Scene().Lyrics().dataLyrics.at(step).pos;
        f.Frames(1);
        EXPECT_EQ(f.El("Player/Lyrics")
                      .Text()
                      .rfind("<color=" + ThemeDesign::LyricHighlight(themes[theme].name) + ">", 0),
                  0u)
            << f.El("Player/Lyrics").Text();
    }
    EXPECT_FALSE(f.Log().Contains(platform::LogLevel::Error, "[Theme"));
}

// The ad scheduler of the home scene: the banner 1 s after each start and the host's rating
// dialog 1 s later, once per launch, however often the home scene starts in it.
TEST(HomeSceneTest, TheBannerComesAfterASecondAndTheRatingDialogOnceALaunch) {
    HomeFixture f;
    f.Restart(Launch);
    f.Wait(0.95);
    EXPECT_FALSE(Has(f.HostMethods(), "showBannersAD"));
    f.Wait(0.1);
    EXPECT_EQ(f.HostMethods(), std::vector<std::string>{"showBannersAD"});
    f.Wait(0.85);
    EXPECT_FALSE(Has(f.HostMethods(), "showRateUsDialog"));
    f.Wait(0.1);
    EXPECT_EQ(f.HostMethods(), std::vector<std::string>{"showRateUsDialog"});
    EXPECT_EQ(StoredInt(f.DataFolder(), "ShowRateUsDialog"), 0);

    // The home scene starts again in the same launch: the banner again, the dialog not.
    f.Restart();
    f.Wait(3);
    EXPECT_EQ(f.HostMethods(), std::vector<std::string>{"showBannersAD"});

    // The next launch asks again.
    f.Restart(Launch);
    f.Wait(2.05);
    EXPECT_EQ(f.HostMethods(), (std::vector<std::string>{"showBannersAD", "showRateUsDialog"}));
}

TEST(HomeSceneTest, TheConsentPanelIsShownAtEveryStartUntilAcceptedAndNeverAfter) {
    HomeFixture f;
    EXPECT_TRUE(f.El("Consent").IsShown());
    f.Restart();
    EXPECT_TRUE(f.El("Consent").IsShown());
    f.Press("Consent/Accept");
    EXPECT_FALSE(f.El("Consent").IsShown());
    for (int start = 0; start < 2; ++start) {
        f.Restart();
        f.Wait(1);
        EXPECT_FALSE(f.El("Consent").IsShown());
    }
}

// The policy button opens the page shipped with the app, or the address a setting gives.
TEST(HomeSceneTest, ThePolicyButtonOpensTheShippedPageUnlessASettingNamesAnother) {
    HomeFixture f;
    f.Press("Consent/Policy");
    ASSERT_EQ(f.Home().Host().OpenedAddresses().size(), 1u);
    const std::string shipped = f.Home().Host().OpenedAddresses()[0];
    EXPECT_TRUE(shipped.starts_with("file:///")) << shipped;
    EXPECT_TRUE(shipped.ends_with("/privacy-policy.html")) << shipped;
    EXPECT_TRUE(f.El("Consent").IsShown());

    struct Case {
        const char* setting;
        std::string opened;
    };
    const std::vector<Case> cases = {
        {R"("https://example.org/policy")", "https://example.org/policy"},
        {R"("")", shipped},
        {"7", shipped}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        f.Restart([&c](const std::filesystem::path& data) {
            std::ofstream(data / "preferences.json")
                << "{\"PrivacyPolicyAddress\": " << c.setting << "}";
        });
        f.Press("Consent/Policy");
        EXPECT_EQ(f.Home().Host().OpenedAddresses(), std::vector<std::string>{c.opened});
    }
}

TEST(HomeSceneTest, TheRatingPopupRatesOpensTheStoreAndClosesAndOpensAgainFromTheMenu) {
    HomeFixture f;
    PastTheFirstStart(f);
    EXPECT_FALSE(f.El("RatePopup").IsShown());
    f.Press("ListSong/Menu");
    f.Press("Menu/Rate");
    EXPECT_TRUE(f.El("RatePopup").IsShown());
    EXPECT_FALSE(f.El("Menu").IsShown());
    f.Press("RatePopup/Close");
    EXPECT_FALSE(f.El("RatePopup").IsShown());
    EXPECT_TRUE(f.Home().Host().OpenedAddresses().empty());
    EXPECT_EQ(StoredInt(f.DataFolder(), "CekDialogRate"), 0);

    f.Press("ListSong/Menu");
    f.Press("Menu/Rate");
    EXPECT_TRUE(f.El("RatePopup").IsShown());
    f.Press("RatePopup/Rate");
    EXPECT_FALSE(f.El("RatePopup").IsShown());
    EXPECT_EQ(
        f.Home().Host().OpenedAddresses(),
        std::vector<std::string>{"market://details?id=" + Api_Ads::Host{}.applicationIdentifier});
    EXPECT_EQ(StoredInt(f.DataFolder(), "CekDialogRate"), -5);
    EXPECT_EQ(StoredInt(f.DataFolder(), "ratePanel"), 1);

    // The back key closes the popup in front, and the app goes on.
    f.Press("ListSong/Menu");
    f.Press("Menu/Rate");
    f.Scene().Back().Press();
    EXPECT_FALSE(f.El("RatePopup").IsShown());
    EXPECT_FALSE(f.El("ExitPopup").IsShown());
    EXPECT_FALSE(f.Home().QuitAsked());
}

// The theme chooser is a screen of the screen controller: the menu moves to it, its close
// button and the back key go back to the song list, where the back key asks before quitting.
TEST(HomeSceneTest, TheThemeChooserOpensAndClosesThroughTheScreenController) {
    HomeFixture f;
    PastTheFirstStart(f);
    const NewScreenManager& screens = f.Scene().Screens();
    EXPECT_EQ(screens.CurrentScreenId(), "main");
    EXPECT_FALSE(f.El("Theme").IsShown());

    struct Case {
        const char* name;
        std::function<void()> close;
    };
    const std::vector<Case> closes = {{"close button", [&f] { f.Press("Theme/Close"); }},
                                      {"back key", [&f] { f.Scene().Back().Press(); }}};
    for (const Case& c : closes) {
        SCOPED_TRACE(c.name);
        f.Press("ListSong/Menu");
        f.Press("Menu/Themes");
        EXPECT_EQ(screens.CurrentScreenId(), ThemeScreen::kId);
        EXPECT_EQ(screens.BackStack(), std::vector<std::string>{"main"});
        EXPECT_EQ(f.Game().posCanvas, GameManager::PosCanvas::ThemePanel);
        EXPECT_TRUE(f.El("Theme").IsShown());
        f.Press("Theme/Scroll/row3");
        std::filesystem::remove(f.DataFolder() / "saveEX.json");

        c.close();
        EXPECT_EQ(screens.CurrentScreenId(), "main");
        EXPECT_TRUE(screens.BackStack().empty());
        EXPECT_EQ(f.Game().posCanvas, GameManager::PosCanvas::ListSong);
        EXPECT_FALSE(f.El("Theme").IsShown());
        EXPECT_TRUE(std::filesystem::exists(f.DataFolder() / "saveEX.json"));
    }
    // On the song list the back key is not the controller's instant quit.
    f.Scene().Back().Press();
    EXPECT_FALSE(f.Home().QuitAsked());
    EXPECT_TRUE(f.El("ExitPopup").IsShown());
}

}  // namespace

// A data folder that became a regular file between two runs: the next start shows the songs
// and says on the home screen that nothing is kept, until the notice is closed.
TEST(HomeSceneTest, ADataFolderThatCannotBeWrittenIsSaidOnTheHomeScreenUntilClosed) {
    HomeFixture f;
    EXPECT_FALSE(f.El("SetupNotice").IsShown());
    f.Restart([](const std::filesystem::path& data) {
        std::filesystem::remove_all(data);
        std::ofstream(data) << "not a folder";
    });
    EXPECT_TRUE(f.El("SetupNotice/Text").IsShown());
    EXPECT_EQ(f.El("SetupNotice/Text").Text(), SetupNotice::DataFolderNotWritable(f.DataFolder()));
    EXPECT_EQ(f.El("ListSong/Scroll/row0/Title").Text(), f.Songs()[0]->Title());
    f.Press("SetupNotice/Close");
    EXPECT_FALSE(f.El("SetupNotice").IsShown());
}
