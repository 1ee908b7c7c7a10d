#pragma once

namespace midi {

// The MIDI channel of the percussion (channel 10), whose note numbers pick drums, not pitches.
inline constexpr int kPercussionChannel = 9;

// The note number a note of `channel` plays at in a key `semitones` away from the song's own:
// the percussion's stay; -1 when the note would leave the MIDI range (such notes are dropped,
// not wrapped).
constexpr int ShiftedNote(int channel, int note, int semitones) {
    if (channel == kPercussionChannel)
        return note;
    const int shifted = note + semitones;
    return shifted >= 0 && shifted <= 127 ? shifted : -1;
}

}  // namespace midi
