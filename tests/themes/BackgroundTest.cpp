/*
 * Checks the animated theme backgrounds without a display: single elements, the spawners and pools
 * that make and reuse them, the tweens that move them, and the behaviour that swaps a whole
 * background when the theme changes. Time passes when a test ticks a FrameLoop or hands a step to
 * Update or Step, so seconds are counted in sixtieths and nothing waits for a real clock. Random
 * choices come from a seeded source. World wires loop, tweens, random source and canvas together,
 * and Themed adds a theme model on top; the clock test at the end does its own wiring.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "platform/FrameLoop.h"
#include "platform/headless/MemoryLog.h"
#include "platform/headless/ui/HeadlessSpriteCanvas.h"
#include "platform/ui/FrameTweens.h"
#include "tests/themes/SaveFolder.h"
#include "themes/backgrounds/BackgroundClock.h"
#include "themes/backgrounds/BackgroundTemplates.h"
#include "themes/backgrounds/BubbleSpawner.h"
#include "themes/backgrounds/ConnectionSpawner.h"
#include "themes/backgrounds/DotImage.h"
#include "themes/backgrounds/PhaseCircleImage.h"
#include "themes/backgrounds/PhaseImage.h"
#include "themes/backgrounds/RainDropSlow.h"
#include "themes/backgrounds/ThemePrefabBehaviour.h"

namespace {
using themes::SaveManager;
using themes::ThemeManager;
using themes::backgrounds::AnimatedBackground;
using themes::backgrounds::BackgroundClock;
using themes::backgrounds::BackgroundContext;
using themes::backgrounds::BackgroundElement;
using themes::backgrounds::BackgroundRandom;
using themes::backgrounds::BackgroundTemplates;
using themes::backgrounds::BubbleSpawner;
using themes::backgrounds::ConnectionSpawner;
using themes::backgrounds::DotImage;
using themes::backgrounds::ElementPool;
using themes::backgrounds::PhaseCircleImage;
using themes::backgrounds::PhaseImage;
using themes::backgrounds::RainDropSlow;
using themes::backgrounds::Spawner;
using themes::backgrounds::ThemePrefabBehaviour;

using platform::ui::SpritePicture;
using platform::ui::TweenProperty;

constexpr double kFrame = 1.0 / 60.0;

// A background's world: a frame loop advanced by hand, its tweens, a seeded random source
// and a 1080 x 1920 canvas.
struct World {
    // Declared in order of dependence: tweens is built on loop, and context on tweens and random.
    // Another order would use members before they are constructed.
    platform::FrameLoop loop;
    platform::ui::FrameTweens tweens{loop};
    BackgroundRandom random{7};
    platform::ui::HeadlessSpriteCanvas canvas;
    BackgroundContext context{tweens, random, 1080.0f, 1920.0f};

    // Advances the loop alone; elements and spawners used without a background still need their
    // own Step or Update calls.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            loop.Tick(kFrame);
    }
    std::unique_ptr<AnimatedBackground> Make(const std::string& name) {
        return BackgroundTemplates::Create(name, {loop, tweens, random, canvas});
    }
};

// The lambda holds the context by reference, so the context has to outlive the pool that calls it.
ElementPool::Factory Plain(BackgroundContext& context) {
    return [&context] {
        return std::make_unique<BackgroundElement>(context, SpritePicture::Dot, 10.0f, 10.0f);
    };
}

// The edge a point lies on, or -1.
int EdgeOf(float x, float y) {
    // The canvas is centred on the origin with y pointing up, so its edges lie at x = -540 and 540
    // and y = -960 and 960. The comparison is exact: a point just off an edge gives -1. A corner
    // counts as Top or Bottom because y is tested first.
    if (y == 960.0f)
        return DotImage::Top;
    if (y == -960.0f)
        return DotImage::Bottom;
    if (x == -540.0f)
        return DotImage::Left;
    if (x == 540.0f)
        return DotImage::Right;
    return -1;
}

TEST(DotImage, StartsAndEndsOnTwoDifferentEdges) {
    World world;
    const DotImage::Design design{10.0f, {}, 100.0f, 0.5f};
    // Four edges give 4 * 3 = 12 ordered pairs with different ends; three seeds of 200 spawns make
    // 600 draws to meet them all.
    std::set<std::pair<int, int>> seen;
    for (std::uint32_t seed : {1u, 2u, 99u}) {
        world.random.Seed(seed);
        DotImage dot(world.context, design);
        for (int i = 0; i < 200; ++i) {
            dot.Spawned();
            const int start = EdgeOf(dot.x, dot.y);
            // Edges are worked out from the coordinates, so a dot whose position disagrees with
            // the edge it reports fails.
            const int end = EdgeOf(dot.TargetX(), dot.TargetY());
            ASSERT_EQ(start, dot.StartEdge());
            ASSERT_EQ(end, dot.EndEdge());
            ASSERT_NE(start, end);
            seen.insert({start, end});
        }
    }
    EXPECT_EQ(seen.size(), 12u) << "every ordered pair of different edges occurs";
}

TEST(BubbleSpawner, GroupSizeIsBelowItsUpperBound) {
    struct Case {
        int min;
        int max;
        std::size_t made;  // after one spawn
    };
    // The upper bound is exclusive: 3..4 can only give 3 and 0..1 only 0, while the empty range
    // 1..1 makes no element rather than one.
    for (const Case& c : {Case{1, 1, 0}, Case{0, 1, 0}, Case{3, 4, 3}}) {
        World world;
        BubbleSpawner spawner(world.context, Plain(world.context), 10.0,
                              {c.min, c.max, 10.0f, 20.0f});
        spawner.Update(kFrame);
        EXPECT_EQ(spawner.Pool().Elements().size(), c.made) << c.min << ".." << c.max;
    }
}

// Bars share their lanes through `lanes`, and one that finds its side's lane taken does not move.
// The test floods the pool with new bars and checks that the lane holds a single moving bar until
// the first has left.
TEST(PhaseCircleImage, LaneIsTakenAgainOnlyAfterItsBarHasLeft) {
    World world;
    const PhaseCircleImage::Design design{{}, 40.0f, 200.0f, 200.0f, 600.0f, 600.0f, 0.0f, 0.0f};
    auto lanes = std::make_shared<PhaseCircleImage::Shared>();
    ElementPool pool(
        [&] { return std::make_unique<PhaseCircleImage>(world.context, design, lanes); });

    // Without spacing each side has the one lane y = 0.
    auto& first = static_cast<PhaseCircleImage&>(pool.Take().element);
    first.Spawned();
    ASSERT_TRUE(first.IsMoving());
    EXPECT_EQ(lanes->startingRightYs.size() + lanes->startingLeftYs.size(), 1u);

    const bool side = first.IsLeft();
    bool firstGone = false;
    bool laneTakenAgain = false;
    for (int frame = 0; frame < 400 && !laneTakenAgain; ++frame) {
        // Another bar every frame; only a free lane lets it move.
        pool.Take().element.Spawned();
        // Elements() lists idle elements too, hence the InPool() check before each step.
        for (const auto& element : pool.Elements()) {
            if (!element->InPool())
                element->Step(kFrame);
        }
        int movingOnSide = 0;
        for (const auto& element : pool.Elements()) {
            const auto& bar = static_cast<PhaseCircleImage&>(*element);
            movingOnSide += !bar.InPool() && bar.IsMoving() && bar.IsLeft() == side;
        }
        ASSERT_LE(movingOnSide, 1) << "one bar per lane";
        if (!firstGone) {
            float mx = 0.0f;
            float my = 0.0f;
            // The first bar is looked at right after the stepping, before the next Take() could
            // hand the same object out as a new bar.
            first.EndMarker(mx, my);
            firstGone = first.InPool();
            // Still inside the area while it holds the lane.
            ASSERT_TRUE(firstGone || (side ? mx <= 540.0f : mx >= -540.0f));
            ASSERT_TRUE(firstGone || movingOnSide == 1);
        } else {
            // Once the first bar is gone, another must be seen moving on its side within the 400
            // frames, about 6.7 s.
            laneTakenAgain = movingOnSide == 1;
        }
    }
    EXPECT_TRUE(firstGone);
    EXPECT_TRUE(laneTakenAgain);
}

TEST(RainDropSlow, StopsAtItsSmallestAndLeavesOnlyAfterItsTrail) {
    World world;
    RainDropSlow::Design design{};
    // Equal bounds take the chance out of size and duration, so the frame count below can be
    // foretold.
    design.minSize = design.maxSize = 40.0f;
    design.minDuration = design.maxDuration = 100.0f;  // far slower than the shrinking
    design.shrinkRate = 20.0f;                         // 1 s to the smallest size
    design.minShrinkSize = 20.0f;
    design.rainDropStayDuration = 0.5f;
    design.rainDropFadeDuration = 0.5f;
    design.rainDropSpacing = 0.1f;
    design.rainDropScaleDown = 0.5f;
    design.rainDropOffset = 5.0f;
    design.rainDropColor = {0.5f, 0.6f, 1.0f, 1.0f};
    auto shared = std::make_shared<RainDropSlow::Shared>();
    ElementPool pool([&] { return std::make_unique<RainDropSlow>(world.context, design, shared); });
    auto& drop = static_cast<RainDropSlow&>(pool.Take().element);
    drop.Spawned();
    ASSERT_TRUE(shared->rainDropPool);

    auto frame = [&] {
        // The tick advances the tweens, Step the drop itself.
        world.loop.Tick(kFrame);
        if (!drop.InPool())
            drop.Step(kFrame);
    };
    int frames = 0;
    // Counts the frames of the shrinking: (40 - 20) / 20 = 1 s, or 60 frames, give or take two.
    for (; drop.StartDropping(); ++frames)
        frame();
    EXPECT_NEAR(frames, 60, 2);
    EXPECT_LE(drop.width, design.minShrinkSize);
    EXPECT_TRUE(drop.WaitForDrops());
    ASSERT_FALSE(drop.ActiveDrops().empty());
    const float stoppedAt = drop.y;
    // Held on to here because the list is empty by the time the colour is checked.
    const auto lastDrop = drop.ActiveDrops().back();
    EXPECT_LT(lastDrop->width, 40.0f * 0.5f) << "trail drops are half the shrinking drop";
    // One frame shrinks the drop by 20 / 60 = 0.33, so it may end slightly below 20. The slack of
    // 1 puts the lower limit at 19 * 0.5 = 9.5.
    EXPECT_GE(lastDrop->width, (design.minShrinkSize - 1.0f) * 0.5f);

    while (!drop.ActiveDrops().empty()) {
        EXPECT_FALSE(drop.InPool());
        EXPECT_EQ(drop.y, stoppedAt);
        frame();
    }
    // The drop gets one more step to notice that its trail is empty.
    frame();
    EXPECT_TRUE(drop.InPool());
    EXPECT_EQ(lastDrop->color.a, 0.0f) << "the trail faded to transparent";
}

TEST(Spawner, ReusesItsElementsOnceWarm) {
    World world;
    // Each element lives 2 s, one is spawned every 0.5 s: four or five out at once.
    ElementPool::Factory factory = [&] {
        // Ends its own life: when the 2 s tween completes, Die() frees the element for reuse.
        struct Brief : BackgroundElement {
            using BackgroundElement::BackgroundElement;
            void Spawned() override {
                opacity = 1.0f;
                platform::Tweens::Options options;
                options.onComplete = [this] { Die(); };
                Animate(TweenProperty::X, 0.0f, 1.0f, 2.0, std::move(options));
            }
        };
        return std::make_unique<Brief>(world.context, SpritePicture::Dot, 1.0f, 1.0f);
    };
    Spawner spawner(world.context, factory, 0.5);
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            // Tweens go first, so elements that end in this frame have died before the spawner's
            // update.
            world.loop.Tick(kFrame);
            spawner.Update(kFrame);
        }
    };
    run(5 * 60);
    // The count includes idle elements. After 5 s some have already died and been reused, so the
    // 120 or so spawns of the next minute must not add to it.
    const std::size_t warm = spawner.Pool().Elements().size();
    EXPECT_LE(warm, 6u);
    run(60 * 60);
    EXPECT_EQ(spawner.Pool().Elements().size(), warm);
}

TEST(ConnectionSpawner, JoinsNearDotsByKeyWithOpacityOfDistance) {
    World world;
    // An interval of half a frame has passed at each update, yet an update makes a single dot, so
    // three updates give three dots.
    ConnectionSpawner spawner(world.context, Plain(world.context), kFrame / 2,
                              {300.0f, 100.0f, 2.0f, {}});
    for (int i = 0; i < 3; ++i)
        spawner.Update(kFrame);
    const auto& dots = spawner.SpawnedObjs();
    ASSERT_EQ(dots.size(), 3u);
    struct Placed {
        float x;
        float y;
        float opacity;
    };
    const Placed places[] = {{0, 0, 1.0f}, {200, 0, 0.5f}, {0, 250, 1.0f}};
    for (int i = 0; i < 3; ++i) {
        dots[i]->x = places[i].x;
        dots[i]->y = places[i].y;
        dots[i]->opacity = places[i].opacity;
    }
    spawner.AfterUpdate();
    auto lines = spawner.ActiveUiLines();
    // 0-1 at 200, 0-2 at 250, 1-2 at 320 (too far).
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_TRUE(lines.contains("0_1"));
    ASSERT_TRUE(lines.contains("0_2"));
    EXPECT_FLOAT_EQ(lines["0_1"]->opacity, (300.0f - 200.0f) / 200.0f * 1.0f * 0.5f);
    EXPECT_FLOAT_EQ(lines["0_2"]->opacity, (300.0f - 250.0f) / 200.0f);
    EXPECT_EQ(lines["0_2"]->points[1].y, 250.0f);

    // Dot 2 leaves: its line goes back to the pool and comes out again for a new pair.
    dots[2]->y = 1000.0f;
    // Dots 0 and 1 are now 100 apart and dot 2 is at least 900 from both, so one line remains.
    dots[1]->x = 0.0f;
    dots[1]->y = 100.0f;
    spawner.AfterUpdate();
    // `lines` is a copy, so it has to be fetched again after an update.
    lines = spawner.ActiveUiLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines.contains("0_1"));
    // With the dots at y = 0, 100 and 150 all three pairs are near. Two lines existed and one of
    // them was idle, so only one more is made: 3 in total, where no reuse would give 4.
    dots[2]->y = 150.0f;
    spawner.AfterUpdate();
    EXPECT_EQ(spawner.ActiveUiLines().size(), 3u);
    EXPECT_EQ(spawner.LinesMade(), 3u);
}

TEST(FrameTweens, LoopsDelaysAndStartsPartWay) {
    struct Probe : platform::ui::Tweenable {
        // Lies outside the tween's range of 0 to 10, so -1 means that no value has been set yet.
        float value = -1.0f;
        void SetTweenValue(TweenProperty, float v) override { value = v; }
    };
    struct Case {
        platform::TweenLoop loop;
        double delay;
        double elapsed;
        double after;  // seconds run
        float expected;
    };
    // Each tween goes from 0 to 10 in 1 s. After 1.25 s Repeat is a quarter into its second run
    // (2.5) and Reverse a quarter of the way back (7.5). A delay of 1 s leaves the value untouched
    // at 0.5 s and half-way at 1.5 s. An elapsed time of 0.25 s counts as already played, so
    // another 0.25 s reaches 5.
    const Case cases[] = {
        {platform::TweenLoop::None, 0.0, 0.0, 0.5, 5.0f},
        {platform::TweenLoop::None, 0.0, 0.0, 3.0, 10.0f},
        {platform::TweenLoop::Repeat, 0.0, 0.0, 1.25, 2.5f},
        {platform::TweenLoop::Reverse, 0.0, 0.0, 1.25, 7.5f},
        {platform::TweenLoop::None, 1.0, 0.0, 0.5, -1.0f},
        {platform::TweenLoop::None, 1.0, 0.0, 1.5, 5.0f},
        {platform::TweenLoop::None, 0.0, 0.25, 0.25, 5.0f},
    };
    for (const Case& c : cases) {
        platform::FrameLoop loop;
        platform::ui::FrameTweens tweens(loop);
        Probe probe;
        platform::Tweens::Options options;
        options.loop = c.loop;
        options.delay = c.delay;
        options.elapsed = c.elapsed;
        tweens.Property(probe, TweenProperty::X, 0.0f, 10.0f, 1.0, std::move(options));
        // Adding 0.5 rounds to the nearest frame: 1.25 s gives 75 ticks even if the product falls
        // just short.
        for (int i = 0; i < static_cast<int>(c.after * 60 + 0.5); ++i)
            loop.Tick(kFrame);
        EXPECT_NEAR(probe.value, c.expected, 1e-3) << c.after << " s, delay " << c.delay;
    }
}

TEST(PhaseImage, StaysThenBlendsIntoAnotherColourEveryPhase) {
    World world;
    const platform::ui::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    // A start delay of 1 s, a blend of 2 s and a stay of 3 s.
    const PhaseImage::Design design{{red, green, blue}, 1.0f, 2.0f, 3.0f, {}};
    PhaseImage panel(world.context, design);
    panel.Start();
    const platform::ui::Color first = panel.color;
    // The first phase starts after its start delay and its stay: 4 s.
    world.Frames(4 * 60 - 1);
    EXPECT_EQ(panel.color, first);
    platform::ui::Color last = first;
    for (int phase = 0; phase < 20; ++phase) {
        // One frame before the blend the next colour is already chosen, while the panel still
        // shows the old one.
        const platform::ui::Color target = panel.LastColor();
        EXPECT_NE(target, last) << "phase " << phase;
        // One frame up to the blend and its 120. With the 179 of the stay a round takes 300
        // frames, or 5 s, and ends one frame before the next blend.
        world.Frames(2 * 60 + 1);  // the blend
        EXPECT_EQ(panel.color, target);
        world.Frames(3 * 60 - 1);  // the stay
        last = target;
    }
}

// A theme model with one Prefab slot "Background" over test themes.
struct Themed : World {
    // Each member needs some of those above it. As the last one, behaviour is destroyed first,
    // while the World its background draws on still stands.
    SaveFolder folder;
    platform::MemoryLog log;
    SaveManager saves{folder.Path(), log};
    ThemeManager themes{saves, Themes(), {{"Background", ThemeManager::Type::Prefab}}};
    int made = 0;
    ThemePrefabBehaviour behaviour{"Background", "Background", &themes, log,
                                   [this](const std::string& name) {
                                       ++made;
                                       return Make(name);
                                   }};

    // Static because it runs while the members are being initialized. Tests pick themes by
    // position, so the order matters: 0 is Connections, 1 is Winter, 3 names no template.
    static std::vector<ThemeManager::Theme> Themes() {
        std::vector<ThemeManager::Theme> themes;
        for (const char* prefab : {"Connections", "Winter", "", "No Such Template", "Rainy Day",
                                   "Autumn", "Night Time", "Underwater"}) {
            ThemeManager::Theme theme;
            theme.name = std::string("theme ") + prefab;
            ThemeManager::ThemeItem item;
            item.prefab = prefab;
            theme.themeItems = {item};
            themes.push_back(theme);
        }
        return themes;
    }
};

TEST(ThemePrefabBehaviour, ThemeChangeReplacesTheBackground) {
    Themed world;
    world.themes.SetActiveTheme(0);
    // Makes the background of the theme already active; later theme changes replace it without
    // another call.
    world.behaviour.Start();
    ASSERT_NE(world.behaviour.instantiatedObj(), nullptr);
    EXPECT_EQ(world.behaviour.instantiatedObj()->Name(), "Connections");
    world.Frames(120);
    EXPECT_GT(world.canvas.Sprites(), 0u);

    world.themes.SetActiveTheme(1);
    ASSERT_NE(world.behaviour.instantiatedObj(), nullptr);
    EXPECT_EQ(world.behaviour.instantiatedObj()->Name(), "Winter");
    // Winter has not had a frame yet, so a sprite found here could only be left over from
    // Connections.
    EXPECT_EQ(world.canvas.Sprites(), 0u) << "the dots went with their background";
    EXPECT_EQ(world.tweens.Running(), 0u) << "no tween of the old background runs on";
    world.Frames(60);
    EXPECT_GT(world.canvas.Sprites(), 0u);
}

TEST(ThemePrefabBehaviour, ItemWithoutTemplateLeavesNothing) {
    for (int theme : {2, 3}) {
        Themed world;
        world.themes.SetActiveTheme(1);
        world.behaviour.Start();
        world.Frames(60);
        world.themes.SetActiveTheme(theme);
        EXPECT_EQ(world.behaviour.instantiatedObj(), nullptr);
        world.Frames(60);
        EXPECT_EQ(world.canvas.Sprites(), 0u);
        EXPECT_FALSE(world.loop.WantsFrames()) << "nothing left moving";
        // The unknown name is logged as an error, expected for theme 3 alone.
        EXPECT_EQ(world.log.Contains(platform::LogLevel::Error, "No Such Template"), theme == 3);
    }
}

TEST(BackgroundTemplates, EveryTemplateShowsElementsAndRepeatsWithItsSeed) {
    for (const std::string& name : BackgroundTemplates::Names()) {
        std::size_t counts[2];
        // Both runs use a fresh World and the same seed; `count` is a reference, so each run fills
        // its own slot.
        for (std::size_t& count : counts) {
            World world;
            world.random.Seed(3);
            auto background = world.Make(name);
            ASSERT_NE(background, nullptr) << name;
            world.Frames(10 * 60);
            count = world.canvas.Sprites();
        }
        EXPECT_GT(counts[0], 0u) << name;
        // Repeatability is judged by the number of sprites, not by their places.
        EXPECT_EQ(counts[0], counts[1]) << name;
    }
}

}  // namespace

// A background on its own clock, ticked by the app's loop, as the home scene runs it.
TEST(BackgroundClock, StandsStillWhenNobodyUsesTheAppAndGoesOnWhereItStood) {
    platform::FrameLoop app;
    int wakes = 0;
    app.SetWakeHandler([&wakes] { ++wakes; });
    // The clock has a loop of its own, Time(), driven by `app` until nobody has acted for
    // kRestAfterSeconds. Tweens and background hang on Time(), so they stop with it while `app`
    // ticks on.
    BackgroundClock clock(app);
    platform::ui::FrameTweens tweens(clock.Time());
    BackgroundRandom random(5);
    platform::ui::HeadlessSpriteCanvas canvas;
    auto background = BackgroundTemplates::Create("Winter", {clock.Time(), tweens, random, canvas});
    ASSERT_NE(background, nullptr);
    const auto frames = [&app](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            app.Tick(kFrame);
    };

    frames(BackgroundClock::kRestAfterSeconds - 1.0);
    EXPECT_FALSE(clock.Resting());
    EXPECT_TRUE(app.WantsFrames());
    // Restarts the idle time 1 s before the limit, so a second stretch of the same length stays
    // below it too; the 1.1 s after that go past it.
    clock.UserActed();
    frames(BackgroundClock::kRestAfterSeconds - 1.0);
    EXPECT_FALSE(clock.Resting()) << "input puts the rest off";
    frames(1.1);
    ASSERT_TRUE(clock.Resting());
    EXPECT_FALSE(app.WantsFrames()) << "a resting background keeps no frames coming";

    const double stoodAt = clock.Time().Now();
    const std::size_t shown = canvas.Sprites();
    frames(5.0);
    EXPECT_EQ(clock.Time().Now(), stoodAt);
    EXPECT_EQ(canvas.Sprites(), shown);

    wakes = 0;
    clock.UserActed();
    EXPECT_FALSE(clock.Resting());
    EXPECT_EQ(wakes, 1) << "input wakes a resting app";
    EXPECT_TRUE(app.WantsFrames());
    // The 5 s of rest are not caught up: time goes on from where it stood, to within one frame.
    frames(1.0);
    EXPECT_NEAR(clock.Time().Now(), stoodAt + 1.0, kFrame);
}
