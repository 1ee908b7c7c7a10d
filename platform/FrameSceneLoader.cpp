/*
 * Takes a scene from a load request to the screen in two halves that may finish in either order:
 * the world reports it made, and the caller releases it. Both halves end in ShowWhenDue, and the
 * one that comes second starts the routine that shows the scene. The load number ties the steps
 * together and stays with its entry.
 */
#include "platform/FrameSceneLoader.h"

#include <algorithm>

namespace platform {

void FrameSceneLoader::Add(std::string name, Scene scene) {
    scenes_.push_back({std::move(name), std::move(scene)});
}

SceneLoader::Load FrameSceneLoader::LoadInBackground(const std::string& name) {
    const auto it = std::find_if(scenes_.begin(), scenes_.end(),
                                 [&name](const Entry& entry) { return entry.name == name; });
    if (it == scenes_.end()) {
        log_.Error("there is no scene named " + name);
        return 0;
    }
    Entry& entry = *it;
    if (entry.load != 0)
        return entry.load;
    entry.load = nextLoad_++;
    const Load load = entry.load;
    // make may call back before it returns, so the entry has its number by now, or Find would miss
    // it.
    entry.scene.make([this, load] {
        if (Entry* made = Find(load)) {
            made->made = true;
            ShowWhenDue(*made);
        }
    });
    return load;
}

void FrameSceneLoader::Release(Load load) {
    Entry* entry = Find(load);
    if (entry == nullptr || entry->released)
        return;
    entry->released = true;
    ShowWhenDue(*entry);
}

void FrameSceneLoader::LoadAt(int buildIndex) {
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= scenes_.size()) {
        log_.Error("there is no scene at build index " + std::to_string(buildIndex));
        return;
    }
    Release(LoadInBackground(scenes_[static_cast<std::size_t>(buildIndex)].name));
}

bool FrameSceneLoader::IsShown(Load load) const {
    return std::any_of(scenes_.begin(), scenes_.end(), [load](const Entry& entry) {
        return load != 0 && entry.load == load && entry.shown;
    });
}

FrameSceneLoader::Entry* FrameSceneLoader::Find(Load load) {
    const auto it = std::find_if(scenes_.begin(), scenes_.end(), [load](const Entry& entry) {
        // Entries not yet loading hold 0, so without this test load 0 would match one of them.
        return load != 0 && entry.load == load;
    });
    return it == scenes_.end() ? nullptr : &*it;
}

void FrameSceneLoader::ShowWhenDue(Entry& entry) {
    if (entry.made && entry.released)
        routines_.Start("show " + entry.name, ShowNextFrame(entry.load));
}

Routine FrameSceneLoader::ShowNextFrame(Load load) {
    co_await NextFrame{};
    // Looked up again after the wait, since an Add in between can move the entries.
    Entry& entry = *Find(load);
    entry.shown = true;
    entry.scene.show();
}

}  // namespace platform
