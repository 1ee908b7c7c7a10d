#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/controller/GameManager.h"
#include "browse/ListSongManager.h"
#include "recording/PlayerManager.h"
#include "recording/TuningControl.h"

// The keys a desktop user tries, reaching what the on-screen controls reach: Space plays or
// stops the song, Left and Right go to the previous and the next song, Ctrl+F opens the search
// (from the player too), R starts or ends a take on the player, Ctrl+Down and Ctrl+Up move the
// key a semitone, Ctrl+Left and Ctrl+Right the tempo 5 %. They act on the song list and on the
// player, not while a popup or a tutorial lies over them.
class ShortcutKeys {
public:
    enum class Key { PlayStop, Previous, Next, Search, Record, KeyDown, KeyUp, Slower, Faster };

    struct Parts {
        controller::GameManager& game;
        browse::ListSongManager& songList;
        recording::PlayerManager& player;
        recording::TuningControl& tuning;
    };

    // `covered` tells whether something lies over the panel in front.
    ShortcutKeys(Parts parts, std::function<bool()> covered)
        : parts_(parts), covered_(std::move(covered)) {}

    // The key by the name a person reads on it: "Space", "Left", "Right", "Ctrl+F", "R",
    // "Ctrl+Down", "Ctrl+Up", "Ctrl+Left", "Ctrl+Right".
    static std::optional<Key> FromName(const std::string& name);

    // True when the key did something here.
    bool Press(Key key);

private:
    bool Search();

    Parts parts_;
    std::function<bool()> covered_;
};
