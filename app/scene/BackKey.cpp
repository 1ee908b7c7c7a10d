#include "app/scene/BackKey.h"

#include "shell/Api_Ads.h"

void BackKey::Press() {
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
            review_.Close();
            break;
        case GameManager::PosCanvas::ListSong:
            PressOnSongList();
            break;
        default:
            break;
    }
}

void BackKey::PressOnSongList() {
    if (songList_.isSearch) {
        songList_.ClickSearch();
        return;
    }
    const double now = loop_.Now();
    if (now - firstPress_ < kQuitWindowSeconds) {
        game_.AppClose();
        return;
    }
    firstPress_ = now;
    Api_Ads::showToast(kQuitHint);
}
