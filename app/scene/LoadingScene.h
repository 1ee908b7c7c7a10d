#pragma once

#include <filesystem>
#include <vector>

#include "app/scene/ElementRegistry.h"
#include "app/scene/SceneElement.h"
#include "app/scene/ThemePalette.h"
#include "platform/FrameLoop.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "platform/ScreenSleep.h"
#include "shell/AppHost.h"
#include "shell/G_StartLoading.h"
#include "shell/SleepModeOff.h"
#include "themes/SaveManager.h"
#include "themes/ThemeManager.h"

namespace scene {

// The loading scene the app starts in: its driver counts the launch, warms up the host's
// adverts and fills the bar while the home scene loads in the background, then lets the home
// scene replace it; from its start the screen stays awake. It wears the theme the user chose,
// read from the theme save, so that the home screen comes in the same colours. The same wiring
// serves every world that supplies the elements of Layout().
class LoadingScene {
public:
    // The bar's progress per second: it fills in a second and a half, whatever the load takes.
    static constexpr float kBarSpeed = 100.0f / 1.5f;

    struct Services {
        platform::FrameLoop& loop;
        platform::KeyValueStore& preferences;
        platform::SceneLoader& scenes;
        platform::ScreenSleep& screen;
        // The host whose adverts are warmed up.
        shell::AppHost& host;
        // Holds the theme save.
        std::filesystem::path persistentData;
        platform::Log& log;
    };

    static std::vector<SceneElement> Layout();

    LoadingScene(const ElementRegistry& elements, Services services);

    // The scene's start: the screen is kept on and the start-up road begins.
    void Start();

    const shell::G_StartLoading& Driver() const { return driver_; }

private:
    shell::G_StartLoading driver_;
    shell::SleepModeOff sleepModeOff_;
    themes::SaveManager saves_;
    themes::ThemeManager themes_;
    ThemePalette palette_;
};

}  // namespace scene
