#include "app/scene/BackKey.h"

using controller::GameManager;

void BackKey::Press() {
    if (closeOverlay_ && closeOverlay_())
        return;
    switch (game_.posCanvas) {
        case GameManager::PosCanvas::Player:
            game_.ChangeToListScene();
            break;
        case GameManager::PosCanvas::MenuPanel:
            game_.CloseMenuCanvas();
            break;
        case GameManager::PosCanvas::ThemePanel:
            closeThemes_();
            break;
        case GameManager::PosCanvas::ListRecord:
            game_.CloseListRecordCanvas();
            break;
        case GameManager::PosCanvas::StopPanel:
        case GameManager::PosCanvas::EditPanel:
            review_.OnBackKey();
            break;
        case GameManager::PosCanvas::ListSong:
            PressOnSongList();
            break;
        default:
            break;
    }
}

void BackKey::PressOnSongList() {
    if (songList_.list.isSearch) {
        songList_.list.ClickSearch();
        return;
    }
    if (songList_.rating.popup->IsActive()) {
        songList_.rating.DestroyBase();
        return;
    }
    // The popup is the warning: the first press opens it and a later one closes it. Every
    // press also counts towards the double press, which quits over whatever the popup shows.
    if (songList_.exitPopupElement.IsActive())
        songList_.exitPopup.DestroyBase();
    else
        songList_.exitPopupElement.SetActive(true);
    songList_.doublePress.BackKeyReleased();
}
