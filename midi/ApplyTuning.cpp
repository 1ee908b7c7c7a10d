#include "midi/ApplyTuning.h"

namespace midi {

void ApplyTuning(MidiPlayer& player, const SongTuning& tuning) {
    player.SetGuide(tuning.guide);
    // Key and tempo join here: player.SetKey(tuning.key), player.SetTempoPercent(...).
}

}  // namespace midi
