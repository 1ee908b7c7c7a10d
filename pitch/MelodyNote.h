#pragma once

namespace pitch {

// A note of the melody the singer follows, on the song's clock in seconds, and its key as a
// MIDI note number.
struct MelodyNote {
    double startSeconds = 0.0;
    double endSeconds = 0.0;
    int note = 0;
};

}  // namespace pitch
