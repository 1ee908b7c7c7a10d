#pragma once

#include "platform/KeyValueStore.h"

namespace shell {

// Keeps a first-run marker: it counts the starts of its scene and, once more starts than
// `showAdsOnMaps` have passed, marks itself as fired for good.
class adsmap {
public:
    static constexpr const char* kStartCountKey = "adsOnmap";
    static constexpr const char* kFiredKey = "adsOnmapStatus";

    explicit adsmap(platform::KeyValueStore& preferences) : preferences_(preferences) {}

    // The scene's start.
    void Start();
    // Marks the marker as fired.
    void showandClose();

    int showAdsOnMaps = 0;
    int adsOnmapStatusCount = 0;
    int gamesPlayed = 0;

private:
    platform::KeyValueStore& preferences_;
};

}  // namespace shell
