/*
 * Gives the start-up driver its bar and fill speed at construction, so that Start only has to set
 * things going.
 */
#include "app/scene/LoadingScene.h"

#include "platform/ui/Image.h"

namespace scene {

std::vector<SceneElement> LoadingScene::Layout() {
    std::vector<SceneElement> layout = {{"Loading/Bar", ElementKind::Image}};
    for (SceneElement& element : ThemePalette::Layout())
        layout.push_back(std::move(element));
    return layout;
}

// Members are built in declaration order, which matters here: themes_ takes saves_, and palette_
// takes themes_, so neither can move ahead of its source.
LoadingScene::LoadingScene(const ElementRegistry& elements, Services services)
    : driver_(services.loop, services.preferences, services.scenes, services.host),
      sleepModeOff_(services.screen),
      saves_(services.persistentData, services.log),
      themes_(saves_),
      palette_(elements, themes_, services.log) {
    driver_.LoadingBar = &elements.Get<platform::ui::Image>("Loading/Bar");
    driver_.currentAmount = 0.0f;
    driver_.speed = kBarSpeed;
}

void LoadingScene::Start() {
    sleepModeOff_.Start();
    driver_.Start();
}

}  // namespace scene
