/*
 * Steps a tutorial overlay through its life frame by frame and checks where its elements stand.
 * Show starts the tweens, a click on the first hint swaps it for the second, and a click on the
 * second closes the overlay. Time moves only when the fixture ticks its FrameLoop, so durations
 * are checked as frame counts at 60 a second.
 */
#include "browse/TutorManager.h"

#include <gtest/gtest.h>

#include "platform/FrameLoop.h"
#include "platform/headless/ui/FrameTweens.h"
#include "platform/headless/ui/HeadlessElement.h"

namespace {

using platform::ui::HeadlessElement;

constexpr double kFrame = 1.0 / 60.0;

// An overlay as the screen design starts it: hidden, its picture not yet filled in.
struct Overlay {
    // Declaration order matters: the tweens are built on the loop and the tutor on the tweens, so
    // each must come after what it uses.
    platform::FrameLoop loop;
    platform::ui::FrameTweens tweens{loop};
    HeadlessElement overlay;
    HeadlessElement pop1{&overlay};
    HeadlessElement pop2{&overlay};
    TutorManager tutor{tweens};

    Overlay() {
        overlay.SetScale(0.0f);
        overlay.SetFillAmount(0.0f);
        tutor.overlay = &overlay;
        tutor.pop1 = &pop1;
        tutor.pop2 = &pop2;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            loop.Tick(kFrame);
    }
    // Frames until the overlay's tweens are over.
    int FramesUntilStill() {
        // The tick that ends the last tween is counted too; the result is 0 when nothing is
        // moving.
        int frames = 0;
        while (tweens.IsTweening(overlay) || tweens.IsTweening(pop1) || tweens.IsTweening(pop2)) {
            loop.Tick(kFrame);
            ++frames;
        }
        return frames;
    }
};

TEST(TutorManagerTest, OpensThenShowsTheFirstHintOnceThePictureHasFilled) {
    Overlay o;
    // Both hints start at full size, so the zeros checked below can only come from Show.
    o.pop1.SetScale(1.0f);
    o.pop2.SetScale(1.0f);
    o.tutor.Show();
    EXPECT_EQ(o.pop1.Scale(), 0.0f);
    EXPECT_EQ(o.pop2.Scale(), 0.0f);

    o.Frames(6);  // 0.1 s
    EXPECT_EQ(o.overlay.Scale(), 1.0f);
    EXPECT_LT(o.overlay.FillAmount(), 1.0f);

    o.Frames(54);  // 1 s
    EXPECT_EQ(o.overlay.FillAmount(), 1.0f);
    EXPECT_FALSE(o.pop1.IsShown());

    // 77 frames in all are about 1.28 s, just short of the end of a grow that runs from 1 s to 1.3
    // s.
    o.Frames(17);
    EXPECT_GT(o.pop1.Scale(), 0.0f);
    EXPECT_LT(o.pop1.Scale(), 1.0f);
    o.Frames(1);  // 1.3 s
    EXPECT_EQ(o.pop1.Scale(), 1.0f);
    EXPECT_FALSE(o.pop2.IsShown());
}

TEST(TutorManagerTest, ATapDuringTheFirstHintsGrowStillSwapsToTheSecond) {
    Overlay o;
    o.tutor.Show();
    o.Frames(60 + 9);  // halfway through the first hint's grow
    ASSERT_GT(o.pop1.Scale(), 0.0f);
    ASSERT_LT(o.pop1.Scale(), 1.0f);

    // The click comes at 1.15 s, while the grow is still running; that tween must not bring the
    // first hint back after the swap.
    o.tutor.btnPop1Click();
    o.FramesUntilStill();
    EXPECT_EQ(o.pop1.Scale(), 0.0f);
    EXPECT_EQ(o.pop2.Scale(), 1.0f);
}

TEST(TutorManagerTest, ClosingTakesSixtyFiveHundredthsOfASecond) {
    Overlay o;
    o.tutor.Show();
    o.FramesUntilStill();
    o.tutor.btnPop1Click();
    o.FramesUntilStill();

    o.tutor.btnPop2Click();
    EXPECT_EQ(o.FramesUntilStill(), 39);  // 0.3 s + 0.3 s + 0.05 s
    EXPECT_EQ(o.pop2.Scale(), 0.0f);
    EXPECT_EQ(o.overlay.GetColor().a, 1.0f);
    EXPECT_EQ(o.overlay.Scale(), 0.0f);
    EXPECT_FALSE(o.pop1.IsShown());
}

TEST(TutorManagerTest, ALaterShowRunsTheSameSequenceAgain) {
    Overlay o;
    o.tutor.Show();
    o.FramesUntilStill();
    o.tutor.btnPop1Click();
    o.FramesUntilStill();
    o.tutor.btnPop2Click();
    o.FramesUntilStill();

    // Starts from whatever closing left behind, so a value that closing or Show fails to restore
    // would be seen here.
    o.tutor.Show();
    o.FramesUntilStill();
    EXPECT_TRUE(o.overlay.IsShown());
    EXPECT_TRUE(o.pop1.IsShown());
    EXPECT_FALSE(o.pop2.IsShown());
}

}  // namespace
