#include "shell/TutorManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/FrameLoop.h"
#include "platform/headless/ui/HeadlessElement.h"
#include "platform/ui/FrameTweens.h"

namespace {
using shell::TutorManager;

using platform::ui::HeadlessElement;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kSecond = 60;

// An overlay as the screen design starts it: hidden, its picture not yet filled in.
struct Overlay {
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
    // Runs frames until `done` holds, calling `meanwhile` before each; the number of frames, or
    // a failure once `limit` frames have gone by.
    int FramesUntil(
        const std::function<bool()>& done, int limit,
        const std::function<void()>& meanwhile = [] {}) {
        int frames = 0;
        for (; !done(); ++frames) {
            if (frames == limit) {
                ADD_FAILURE() << "still waiting after " << limit << " frames";
                break;
            }
            meanwhile();
            loop.Tick(kFrame);
        }
        return frames;
    }
    // Frames until the overlay's tweens are over.
    int FramesUntilStill() {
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
    o.pop1.SetScale(1.0f);
    o.pop2.SetScale(1.0f);
    o.tutor.Show();
    EXPECT_EQ(o.pop1.Scale(), 0.0f);
    EXPECT_EQ(o.pop2.Scale(), 0.0f);

    // The overlay opens at once and its picture then fills, with no hint on it yet.
    o.FramesUntil([&] { return o.overlay.Scale() == 1.0f; }, 10);
    EXPECT_LT(o.overlay.FillAmount(), 1.0f);
    o.FramesUntil([&] { return o.overlay.FillAmount() == 1.0f; }, kSecond,
                  [&] { EXPECT_FALSE(o.pop1.IsShown()); });

    // Then the first hint grows in, and the second stays hidden.
    bool grew = false;
    o.FramesUntil([&] { return o.pop1.Scale() == 1.0f; }, kSecond,
                  [&] { grew = grew || (o.pop1.Scale() > 0.0f && o.pop1.Scale() < 1.0f); });
    EXPECT_TRUE(grew);
    EXPECT_FALSE(o.pop2.IsShown());
}

TEST(TutorManagerTest, ATapDuringTheFirstHintsGrowStillSwapsToTheSecond) {
    Overlay o;
    o.tutor.Show();
    o.FramesUntil([&] { return o.pop1.Scale() >= 0.5f; }, 2 * kSecond);
    ASSERT_LT(o.pop1.Scale(), 1.0f);

    o.tutor.btnPop1Click();
    o.FramesUntilStill();
    EXPECT_EQ(o.pop1.Scale(), 0.0f);
    EXPECT_EQ(o.pop2.Scale(), 1.0f);
}

TEST(TutorManagerTest, ClosingShrinksTheHintAwayThenTheOverlayWithinASecond) {
    Overlay o;
    o.tutor.Show();
    o.FramesUntilStill();
    o.tutor.btnPop1Click();
    o.FramesUntilStill();

    o.tutor.btnPop2Click();
    const int hintGone = o.FramesUntil([&] { return o.pop2.Scale() == 0.0f; }, kSecond,
                                       [&] { EXPECT_EQ(o.overlay.Scale(), 1.0f); });
    EXPECT_GT(hintGone, 1);
    const int overlayGone =
        o.FramesUntil([&] { return o.overlay.Scale() == 0.0f; }, kSecond - hintGone);

    EXPECT_GT(overlayGone, 0);
    EXPECT_EQ(o.FramesUntilStill(), 0);
    EXPECT_EQ(o.overlay.GetColor().a, 1.0f);
    EXPECT_FALSE(o.overlay.IsShown());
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

    o.tutor.Show();
    o.FramesUntilStill();
    EXPECT_TRUE(o.overlay.IsShown());
    EXPECT_TRUE(o.pop1.IsShown());
    EXPECT_FALSE(o.pop2.IsShown());
}

// The back key moves the overlay on as its buttons do, also while it still opens: the first
// hint then never comes over the second. It is told shown until it has closed.
TEST(TutorManagerTest, TheBackKeyMovesOnAsTheButtonsDoAndNeverShowsBothHints) {
    Overlay o;
    EXPECT_FALSE(o.tutor.IsShown());
    o.tutor.Advance();
    EXPECT_FALSE(o.tutor.IsShown());

    o.tutor.Show();
    EXPECT_TRUE(o.tutor.IsShown());
    o.loop.Tick(kFrame);
    o.tutor.Advance();
    o.FramesUntilStill();
    EXPECT_FALSE(o.pop1.IsShown());
    EXPECT_TRUE(o.pop2.IsShown());

    o.tutor.Advance();
    o.loop.Tick(kFrame);
    // Pressed again while it closes, it changes nothing.
    o.tutor.Advance();
    EXPECT_TRUE(o.tutor.IsShown());
    o.FramesUntilStill();
    EXPECT_FALSE(o.overlay.IsShown());
    EXPECT_FALSE(o.tutor.IsShown());
}

}  // namespace
