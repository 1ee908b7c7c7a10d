#include "app/scene/HomeScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/Api_Ads.h"
#include "tests/scenarios/support/HomeFixture.h"
#include "themes/ThemeDesign.h"

namespace {

bool SongListTutorialOnScreen(HomeFixture& f) {
    return f.El("ListSong/SceneTutorrial/Pop1").IsShown();
}

TEST(HomeSceneTest, TutorialsAreShownOncePerInstallationAcrossARestart) {
    HomeFixture f;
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
        Api_Ads::showRewardVideo();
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

}  // namespace
