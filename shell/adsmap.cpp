/*
 * Keeps the count and the fired mark in the preferences; once the mark is stored, later starts
 * return before counting.
 */
#include "shell/adsmap.h"

#include "platform/Counting.h"

namespace shell {

void adsmap::Start() {
    adsOnmapStatusCount = preferences_.GetInt(kFiredKey);
    gamesPlayed = preferences_.GetInt(kStartCountKey);
    if (adsOnmapStatusCount != 0)
        return;
    gamesPlayed = platform::OneMore(gamesPlayed);
    // With showAdsOnMaps at 2, the third start fires and stores 0.
    if (gamesPlayed > showAdsOnMaps) {
        gamesPlayed = 0;
        showandClose();
    }
    preferences_.SetInt(kStartCountKey, gamesPlayed);
}

void adsmap::showandClose() {
    adsOnmapStatusCount = 1;
    preferences_.SetInt(kFiredKey, 1);
}

}  // namespace shell
