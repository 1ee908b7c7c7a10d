#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Loads the app's scenes. A scene loaded by name in the background is held back once loaded and
// replaces the current scene only when it is released; a scene loaded by build index replaces
// the current scene without being held back.
class SceneLoader {
public:
    // Identifies a background load; 0 is none.
    using Load = std::uint64_t;

    virtual ~SceneLoader() = default;
    virtual Load LoadInBackground(const std::string& name) = 0;
    // Lets the held-back scene replace the current one as soon as it has finished loading.
    // The replacement never happens inside this call, so a component of the current scene may
    // release from one of its own routines. Unknown or released loads are ignored.
    virtual void Release(Load load) = 0;
    // As Release: the current scene is replaced after this call has returned.
    virtual void LoadAt(int buildIndex) = 0;
};

}  // namespace platform
