/*
 * Checks when scenes are made and shown. The loader asks for a scene through its make callback,
 * gets word through the Made function when it is ready, and shows it on a later frame, never
 * inside the call that completed the conditions. Background loads also wait for Release, while
 * loads by index do not. The Scenes fixture keeps each Made function, so a test decides when a
 * scene is finished.
 */
#include "platform/FrameSceneLoader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/headless/MemoryLog.h"

namespace {

using platform::FrameSceneLoader;
using Strings = std::vector<std::string>;

constexpr double kFrame = 1.0 / 60.0;

// A loader with the scenes "Loading" and "Home"; the test finishes each scene's making, and
// what the loader asks of the scenes is written to `events`.
struct Scenes {
    // The order of adding gives the build index: "Loading" is 0 and "Home" is 1.
    Scenes() {
        for (const std::string name : {"Loading", "Home"}) {
            loader.Add(name, {.make =
                                  [this, name](FrameSceneLoader::Made made) {
                                      events.push_back("make " + name);
                                      finish[name] = std::move(made);
                                  },
                              .show = [this, name] { events.push_back("show " + name); }});
        }
    }

    // Runs `step`; true when a scene came on screen inside it.
    template <typename Step>
    bool ShowsInside(Step step) {
        // Only events added by the step count; a "show" from earlier must not make the result
        // true.
        const std::size_t before = events.size();
        step();
        for (std::size_t i = before; i < events.size(); ++i) {
            if (events[i].starts_with("show "))
                return true;
        }
        return false;
    }

    // The loader is built from the loop and the log, so both are declared before it.
    platform::FrameLoop loop;
    platform::MemoryLog log;
    FrameSceneLoader loader{loop, log};
    Strings events;
    std::map<std::string, FrameSceneLoader::Made> finish;
};

TEST(FrameSceneLoaderTest, AHeldBackSceneComesOnTheFrameAfterItIsBothMadeAndReleased) {
    // Either order of the two, as a quick or a slow load gives it.
    for (const bool madeFirst : {true, false}) {
        SCOPED_TRACE(madeFirst ? "made, then released" : "released, then made");
        Scenes s;
        const auto load = s.loader.LoadInBackground("Home");
        ASSERT_NE(load, 0u);
        s.loop.Tick(kFrame);

        const auto madeNow = [&] { s.finish["Home"](); };
        const auto releaseNow = [&] { s.loader.Release(load); };
        EXPECT_FALSE(madeFirst ? s.ShowsInside(madeNow) : s.ShowsInside(releaseNow));
        // One of the two conditions has been met, and a whole frame with only that one must not
        // show the scene.
        s.loop.Tick(kFrame);
        EXPECT_EQ(s.events, Strings{"make Home"}) << "held back until both";
        EXPECT_FALSE(madeFirst ? s.ShowsInside(releaseNow) : s.ShowsInside(madeNow));
        EXPECT_FALSE(s.loader.IsShown(load));

        s.loop.Tick(kFrame);
        EXPECT_EQ(s.events, (Strings{"make Home", "show Home"}));
        EXPECT_TRUE(s.loader.IsShown(load));
        // A second Release of a scene already on screen does nothing, and the loader then leaves
        // the loop free to rest.
        s.loader.Release(load);
        s.loop.Tick(kFrame);
        EXPECT_EQ(s.events.size(), 2u) << "a scene comes once";
        EXPECT_FALSE(s.loop.WantsFrames());
    }
}

TEST(FrameSceneLoaderTest, ASceneIsMadeOnceHoweverOftenItIsLoaded) {
    Scenes s;
    const auto load = s.loader.LoadInBackground("Home");
    // The scene is still being made, so the second call returns the number of the pending load
    // instead of making it again.
    EXPECT_EQ(s.loader.LoadInBackground("Home"), load);
    EXPECT_NE(s.loader.LoadInBackground("Loading"), load);
    EXPECT_EQ(s.events, (Strings{"make Home", "make Loading"}));
}

TEST(FrameSceneLoaderTest, ASceneByBuildIndexComesOnTheFrameAfterItIsMadeWithoutARelease) {
    Scenes s;
    // Index 1 is "Home", the second scene added.
    s.loader.LoadAt(1);
    EXPECT_EQ(s.events, Strings{"make Home"});
    EXPECT_FALSE(s.ShowsInside([&] { s.finish["Home"](); }));
    s.loop.Tick(kFrame);
    EXPECT_EQ(s.events, (Strings{"make Home", "show Home"}));
}

TEST(FrameSceneLoaderTest, UnknownScenesAreRefusedWithALogLineAndUnknownLoadsIgnored) {
    Scenes s;
    EXPECT_EQ(s.loader.LoadInBackground("Nowhere"), 0u);
    // With two scenes the valid indices are 0 and 1, so 2 is the first one past the end.
    s.loader.LoadAt(2);
    s.loader.LoadAt(-1);
    // 0 is the number a refused load returns, so a caller may pass it on to Release without
    // checking.
    s.loader.Release(0);
    s.loader.Release(42);
    s.loop.Tick(kFrame);

    EXPECT_TRUE(s.events.empty());
    for (const char* line :
         {"no scene named Nowhere", "no scene at build index 2", "no scene at build index -1"})
        EXPECT_TRUE(s.log.Contains(platform::LogLevel::Error, line)) << line;
}

}  // namespace
