#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/Routines.h"
#include "platform/SceneLoader.h"

namespace platform {

// Loads the app's scenes on the frame loop, each the way its world makes it. A scene loaded in
// the background is made and held back; once it is both made and released it replaces the
// current scene on the next frame, never inside a call. Scenes are known by name, and their
// build index is their place in the order they were added.
class FrameSceneLoader : public SceneLoader {
public:
    // Called by the world once the scene is made.
    using Made = std::function<void()>;

    struct Scene {
        // Starts making the scene, at once or over later frames; calls `made` when it is done.
        std::function<void(Made made)> make;
        // Puts the made scene on screen in place of the current one, and starts it.
        std::function<void()> show;
    };

    FrameSceneLoader(FrameLoop& loop, Log& log) : log_(log), routines_(loop) {}

    void Add(std::string name, Scene scene);

    // A scene already loading gives the load it has; an unknown name gives 0, with a log line.
    Load LoadInBackground(const std::string& name) override;
    void Release(Load load) override;
    void LoadAt(int buildIndex) override;

    // True once the load's scene is on screen.
    bool IsShown(Load load) const;

private:
    struct Entry {
        std::string name;
        Scene scene;
        Load load = 0;
        bool made = false;
        bool released = false;
        bool shown = false;
    };

    Entry* Find(Load load);
    // Shows the scene on the next frame when it is made and released.
    void ShowWhenDue(Entry& entry);
    Routine ShowNextFrame(Load load);

    Log& log_;
    std::vector<Entry> scenes_;
    Load nextLoad_ = 1;
    Routines routines_;
};

}  // namespace platform
