/*
 * Turns key names into keys, and keys into calls on the game, the player, the tuning and the song
 * list. Press first checks the panel in front and what covers it, then dispatches; its result
 * tells the caller whether the key was taken here.
 */
#include "app/scene/ShortcutKeys.h"

#include <utility>

using controller::GameManager;

std::optional<ShortcutKeys::Key> ShortcutKeys::FromName(const std::string& name) {
    static const std::pair<const char*, Key> kNames[] = {
        {"Space", Key::PlayStop}, {"Left", Key::Previous},    {"Right", Key::Next},
        {"Ctrl+F", Key::Search},  {"R", Key::Record},         {"Ctrl+Down", Key::KeyDown},
        {"Ctrl+Up", Key::KeyUp},  {"Ctrl+Left", Key::Slower}, {"Ctrl+Right", Key::Faster},
    };
    // Names match exactly, case included, so "ctrl+f" gives no key.
    for (const auto& [keyName, key] : kNames) {
        if (name == keyName)
            return key;
    }
    return std::nullopt;
}

bool ShortcutKeys::Press(Key key) {
    using PosCanvas = GameManager::PosCanvas;
    const PosCanvas front = parts_.game.posCanvas;
    // covered_ is asked only when the list or the player is in front; a key refused here reaches
    // no part.
    if ((front != PosCanvas::ListSong && front != PosCanvas::Player) || covered_())
        return false;
    switch (key) {
        case Key::PlayStop:
            parts_.game.BtnPlayClick();
            return true;
        case Key::Previous:
            parts_.game.PrevSong();
            return true;
        case Key::Next:
            parts_.game.NextSong();
            return true;
        case Key::Search:
            return Search();
        case Key::Record:
            if (front != PosCanvas::Player)
                return false;
            parts_.player.RecordStartStop();
            return true;
        case Key::KeyDown:
            parts_.tuning.KeyDown();
            return true;
        case Key::KeyUp:
            parts_.tuning.KeyUp();
            return true;
        case Key::Slower:
            parts_.tuning.TempoDown();
            return true;
        case Key::Faster:
            parts_.tuning.TempoUp();
            return true;
    }
    return false;
}

bool ShortcutKeys::Search() {
    // The list comes back from the player first, unless a take holds the player.
    if (parts_.game.posCanvas == GameManager::PosCanvas::Player)
        parts_.game.ChangeToListScene();
    // Read again because ChangeToListScene may leave the player in front; the key still counts as
    // taken, with no search opened.
    if (parts_.game.posCanvas != GameManager::PosCanvas::ListSong)
        return true;
    // A search already open is not clicked again.
    if (!parts_.songList.isSearch)
        parts_.songList.ClickSearch();
    return true;
}
