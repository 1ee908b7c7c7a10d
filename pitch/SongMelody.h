#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "midi/SongNotes.h"
#include "pitch/MelodyNote.h"

namespace pitch {

// What a singer of a song is scored against: the notes of its melody channel from its first
// word to its last, and when each line of its words begins, both in seconds of the song.
struct SongMelody {
    std::vector<MelodyNote> notes;
    std::vector<double> lineStarts;

    // `sungTicks`: where the words are sung; `lineStartTicks`: the first tick of each line of
    // the words, ascending. No notes for a song without a melody channel.
    static SongMelody Of(const midi::SongNotes& song, std::span<const std::int64_t> sungTicks,
                         std::span<const std::int64_t> lineStartTicks);
};

}  // namespace pitch
