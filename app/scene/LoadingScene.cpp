#include "app/scene/LoadingScene.h"

#include "platform/ui/Image.h"

namespace scene {

std::vector<SceneElement> LoadingScene::Layout() {
    return {{"Loading/Bar", ElementKind::Image}};
}

LoadingScene::LoadingScene(const ElementRegistry& elements, Services services)
    : driver_(services.loop, services.preferences, services.scenes, services.host),
      sleepModeOff_(services.screen) {
    driver_.LoadingBar = &elements.Get<platform::ui::Image>("Loading/Bar");
    driver_.currentAmount = 0.0f;
    driver_.speed = kBarSpeed;
}

void LoadingScene::Start() {
    sleepModeOff_.Start();
    driver_.Start();
}

}  // namespace scene
