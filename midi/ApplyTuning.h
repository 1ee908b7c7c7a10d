#pragma once

#include "midi/MidiPlayer.h"
#include "midi/SongTuning.h"

namespace midi {

// Plays the player's music with the tuning from now on: the one place where a song's or a
// take's tuning reaches the player, its guide as well as its key and tempo.
void ApplyTuning(MidiPlayer& player, const SongTuning& tuning);

}  // namespace midi
