/*
 * Keeps background loads in a growing list and hands out one-based places in it, so 0 never names
 * a load and releasing marks an entry without shifting the others.
 */
#include "platform/headless/HeadlessSceneLoader.h"

namespace platform {

SceneLoader::Load HeadlessSceneLoader::LoadInBackground(const std::string& name) {
    backgroundLoads_.push_back({name});
    return backgroundLoads_.size();
}

void HeadlessSceneLoader::Release(Load load) {
    if (load == 0 || load > backgroundLoads_.size())
        return;
    backgroundLoads_[load - 1].released = true;
}

}  // namespace platform
