#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "midi/TempoMap.h"

namespace midi {

class MidiFile;

// The notes of a song from start to end, in its ticks and in seconds, and its tempo map: what
// a pitch line draws the melody from.
class SongNotes {
public:
    struct Note {
        std::uint8_t channel = 0;
        std::uint8_t note = 0;
        std::uint8_t velocity = 0;
        std::int64_t startTick = 0;
        std::int64_t endTick = 0;
        double startSeconds = 0.0;
        double endSeconds = 0.0;
    };

    // No song: no notes, every tick at 0 s.
    SongNotes() = default;
    // A note-on with a velocity above 0 starts a note, which the next note-off of its key on its
    // channel ends (a note-on with velocity 0 among them). A key sounds one note at a time, as on
    // the synthesizer: a new note-on of a sounding key ends the note before. A note still
    // sounding at the song's last event ends there.
    static SongNotes Of(const MidiFile& file);

    // In play order of their starts.
    std::span<const Note> Notes() const { return notes_; }
    const TempoMap& Tempo() const { return tempo_; }

private:
    std::vector<Note> notes_;
    TempoMap tempo_;
};

}  // namespace midi
