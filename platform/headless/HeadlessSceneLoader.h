#pragma once

#include <string>
#include <vector>

#include "platform/SceneLoader.h"

namespace platform {

// Records the scene loads it is asked for, in order, for tests to read.
class HeadlessSceneLoader : public SceneLoader {
public:
    struct BackgroundLoad {
        std::string name;
        bool released = false;
    };

    Load LoadInBackground(const std::string& name) override;
    void Release(Load load) override;
    void LoadAt(int buildIndex) override { indexLoads_.push_back(buildIndex); }

    // Background loads in the order they were started; the load handed out for an entry is its
    // place in this list plus one.
    const std::vector<BackgroundLoad>& BackgroundLoads() const { return backgroundLoads_; }
    const std::vector<int>& IndexLoads() const { return indexLoads_; }

private:
    std::vector<BackgroundLoad> backgroundLoads_;
    std::vector<int> indexLoads_;
};

}  // namespace platform
