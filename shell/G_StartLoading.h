#pragma once

#include <string>

#include "platform/FrameLoop.h"
#include "platform/KeyValueStore.h"
#include "platform/Routines.h"
#include "platform/SceneLoader.h"
#include "platform/ui/Image.h"
#include "shell/AppHost.h"

namespace shell {

// The loading scene's driver, the app's start-up road: it counts the launch, arms this launch's
// rating prompt, warms up the host's adverts and fills the loading bar at its own speed while the
// next scene loads in the background, held back. Half a second after the bar is full it asks for
// the house interstitial on even launches and lets the next scene replace the loading scene.
class G_StartLoading {
public:
    static constexpr const char* kLaunchCountKey = "AppShowGameOpen";
    static constexpr const char* kRateUsDueKey = "ShowRateUsDialog";
    static constexpr double kReleaseDelaySeconds = 0.5;

    G_StartLoading(platform::FrameLoop& loop, platform::KeyValueStore& preferences,
                   platform::SceneLoader& scenes, AppHost& host);
    G_StartLoading(const G_StartLoading&) = delete;
    G_StartLoading& operator=(const G_StartLoading&) = delete;
    ~G_StartLoading();

    // Set by the screen design: the bar whose fill shows the progress, the scene that follows,
    // the progress at the start (0 to 100) and the progress added per second.
    platform::ui::Image* LoadingBar = nullptr;
    std::string TujuanScene = "Home";
    float currentAmount = 0.0f;
    float speed = 0.0f;

    // The loading scene's start.
    void Start();

    bool isFinisLoading = false;
    // This launch's number, counted from 1.
    int appOpen = 0;

private:
    // Grows the bar by the frame's share until it is full.
    void Update(double frameSeconds);
    bool IsFilling() const { return !isFinisLoading && currentAmount <= 100.0f; }
    platform::Routine jedawaktu();
    platform::Routine OpenScene();
    platform::Routine loaded(platform::SceneLoader::Load operation);

    platform::FrameLoop& loop_;
    platform::KeyValueStore& preferences_;
    platform::SceneLoader& scenes_;
    AppHost& host_;
    platform::Routines routines_;
    platform::UpdateHandle update_ = 0;
};

}  // namespace shell
