#pragma once

#include <string>

#include "platform/FrameLoop.h"
#include "platform/KeyValueStore.h"
#include "platform/Routines.h"
#include "platform/SceneLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "shell/AppHost.h"

namespace shell {

// A start-up driver with its own launch count: it fills a bar and a percentage text at its own
// speed, and one second after the bar is full opens the scene whose build index is stored under
// "Level", then asks for the house interstitial on even launches and for the banner.
class Loader {
public:
    static constexpr const char* kLaunchCountKey = "CountAppOpen";
    static constexpr const char* kRateUsDueKey = "ShowRateUsDialog";
    static constexpr const char* kLevelKey = "Level";
    static constexpr int kDefaultLevel = 1;
    static constexpr double kSwitchDelaySeconds = 1.0;

    Loader(platform::FrameLoop& loop, platform::KeyValueStore& preferences,
           platform::SceneLoader& scenes, AppHost& host);
    Loader(const Loader&) = delete;
    Loader& operator=(const Loader&) = delete;
    ~Loader();

    // Set by the screen design: the progress text and bar, the progress at the start (0 to 100)
    // and the progress added per second.
    platform::ui::Label* percentText = nullptr;
    platform::ui::Image* loadingBar = nullptr;
    float currentAmount = 0.0f;
    float speed = 0.0f;

    // The first scene's start.
    void Start();

    bool isFinisLoading = false;

    // "Loading 42% ..." for 42.7: the whole percent, cut towards zero.
    static std::string PercentText(float amount);

private:
    void Update(double frameSeconds);
    platform::Routine SwitchScene();

    platform::FrameLoop& loop_;
    platform::KeyValueStore& preferences_;
    platform::SceneLoader& scenes_;
    AppHost& host_;
    platform::Routines routines_;
    platform::UpdateHandle update_ = 0;
};

}  // namespace shell
