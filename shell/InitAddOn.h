#pragma once

#include "platform/KeyValueStore.h"
#include "platform/SceneLoader.h"
#include "shell/AppHost.h"

namespace shell {

// A start-up driver without a loading bar: it counts the launch, arms this launch's rating
// prompt, warms up the host's adverts and opens the scene of build index 1 at once.
class InitAddOn {
public:
    static constexpr const char* kLaunchCountKey = "AppShowGameOpen";
    static constexpr const char* kRateUsDueKey = "ShowRateUsDialog";
    static constexpr int kNextScene = 1;

    InitAddOn(platform::KeyValueStore& preferences, platform::SceneLoader& scenes, AppHost& host)
        : preferences_(preferences), scenes_(scenes), host_(host) {}

    // The first scene's start.
    void Start();

    // This launch's number, counted from 1.
    int appOpen = 0;

private:
    platform::KeyValueStore& preferences_;
    platform::SceneLoader& scenes_;
    AppHost& host_;
};

}  // namespace shell
