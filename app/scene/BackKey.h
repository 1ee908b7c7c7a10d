#pragma once

#include <functional>
#include <limits>
#include <utility>

#include "app/controller/GameManager.h"
#include "browse/ListSongManager.h"
#include "platform/FrameLoop.h"
#include "recording/RecordStopSettingManager.h"

// The back key of the home scene: it closes the panel in front (the review of a take, the
// recordings list, the menu, the themes), or the open search, and on the song list quits the
// app when it is pressed twice within a short while, with a toast after the first press.
class BackKey {
public:
    static constexpr double kQuitWindowSeconds = 2.0;
    static constexpr const char* kQuitHint = "Press back again to quit";

    // `closeThemes` closes what is in front on the theme chooser.
    BackKey(GameManager& game, ListSongManager& songList, RecordStopSettingManager& review,
            const platform::FrameLoop& loop, std::function<void()> closeThemes)
        : game_(game),
          songList_(songList),
          review_(review),
          loop_(loop),
          closeThemes_(std::move(closeThemes)) {}

    void Press();

private:
    void PressOnSongList();

    GameManager& game_;
    ListSongManager& songList_;
    RecordStopSettingManager& review_;
    const platform::FrameLoop& loop_;
    std::function<void()> closeThemes_;
    double firstPress_ = -std::numeric_limits<double>::infinity();
};
