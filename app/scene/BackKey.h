#pragma once

#include <functional>
#include <utility>

#include "app/controller/GameManager.h"
#include "browse/ExitGamePopUp.h"
#include "browse/ListSongManager.h"
#include "browse/QuitGame.h"
#include "platform/ui/Element.h"
#include "recording/RecordStopSettingManager.h"
#include "shell/RateUsPopUpScript.h"

// The back key of the home scene: it first closes or moves on what lies over a panel (a
// consent panel, a tutorial, a card), then closes the panel in front (the review of a saved
// recording, the recordings list, the menu, the themes), the open search or the rating popup.
// On the review of a new take it asks before the take is thrown away, and a press while it
// asks keeps the take. On the song list it opens the exit popup, closes it again when it is
// open, and quits at once when it is pressed twice within the double press's window.
class BackKey {
public:
    // What the back key reaches on the song list.
    struct SongList {
        browse::ListSongManager& list;
        shell::RateUsPopUpScript& rating;
        browse::ExitGamePopUp& exitPopup;
        platform::ui::Element& exitPopupElement;
        browse::QuitGame& doublePress;
    };

    // `closeThemes` closes what is in front on the theme chooser; `closeOverlay` closes or
    // moves on what lies over the panel in front, true when there was something.
    BackKey(controller::GameManager& game, recording::RecordStopSettingManager& review,
            SongList songList, std::function<void()> closeThemes,
            std::function<bool()> closeOverlay = {})
        : game_(game),
          review_(review),
          songList_(songList),
          closeThemes_(std::move(closeThemes)),
          closeOverlay_(std::move(closeOverlay)) {}

    void Press();

private:
    void PressOnSongList();

    controller::GameManager& game_;
    recording::RecordStopSettingManager& review_;
    SongList songList_;
    std::function<void()> closeThemes_;
    std::function<bool()> closeOverlay_;
};
