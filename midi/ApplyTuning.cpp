/*
 * Passes a tuning's guide, key and tempo on to the player.
 */
#include "midi/ApplyTuning.h"

namespace midi {

void ApplyTuning(MidiPlayer& player, const SongTuning& tuning) {
    player.SetGuide(tuning.guide);
    player.SetKey(tuning.key);
    player.SetTempoPercent(tuning.tempoPercent);
}

}  // namespace midi
