/*
 * Checks that a play button's look follows the player's state, and that it is redrawn only when
 * that state changes. The first test drives the whole home scene through the fixture and reads the
 * icon, disc and equalizer; the second wires one handler by hand to a player and ticks the loop
 * itself. In both, a change shows only once a frame has run, so the checks come after one.
 */
#include "browse/BtnPlayHandler.h"

#include <gtest/gtest.h>

#include "tests/scenarios/support/HomeFixture.h"

namespace {
using browse::BtnPlayHandler;

TEST(BtnPlayHandlerTest, MirrorsThePlayerOnlyWhenItStartsOrStops) {
    HomeFixture f;
    auto& icon = f.El("Player/Play");
    auto& disc = f.El("Player/Disc");
    auto& equalizer = f.El("Player/Equalizer");
    f.Frames(1);
    EXPECT_EQ(icon.Picture(), "icon_play");

    f.Game().PlaytSong(*f.Songs()[0]);
    f.Frames(1);
    EXPECT_EQ(icon.Picture(), "icon_pause");
    EXPECT_EQ(f.El("ListSong/NowPlaying/Play").Picture(), "icon_pause");
    EXPECT_TRUE(disc.GetBool("Play"));
    EXPECT_TRUE(equalizer.GetBool("Play"));

    // Frames with the state unchanged leave the look alone.
    icon.SetPicture("drawn by hand");
    f.Frames(3);
    EXPECT_EQ(icon.Picture(), "drawn by hand");

    f.Press("Player/Play");  // stops
    f.Frames(1);
    EXPECT_EQ(icon.Picture(), "icon_play");
    EXPECT_FALSE(disc.GetBool("Play"));
    EXPECT_FALSE(equalizer.GetBool("Play"));
}

TEST(BtnPlayHandlerTest, ShowsItsDownButtonOnlyWhileMusicPlays) {
    platform::FrameLoop loop;
    platform::OfflineAudioEngine audio(loop, 8000);
    SilentSynthesizer synth(audio);
    platform::MemoryLog log;
    midi::MidiPlayer player(loop, synth, log);
    platform::ui::HeadlessElement image, down, anim1, anim2;
    // Declared last, so that it is destroyed before the loop, the player and the elements it was
    // given.
    BtnPlayHandler button(loop, player);
    button.imgPlay = "play";
    button.imgPause = "pause";
    button.imageBtn = &image;
    button.btnDown = &down;
    button.anim1 = &anim1;
    button.anim2 = &anim2;

    player.Play(SongMidi(SampleSongs()[0]));
    loop.Tick(1.0 / 60);
    EXPECT_TRUE(down.IsActive());
    player.Stop();
    loop.Tick(1.0 / 60);
    EXPECT_FALSE(down.IsActive());
    EXPECT_EQ(image.Picture(), "play");
}

}  // namespace
