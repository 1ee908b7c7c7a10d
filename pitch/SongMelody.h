#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "midi/SongNotes.h"
#include "midi/SongTuning.h"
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
    // The first tick of each line of a lyric text: its first fragment's, then that of each
    // fragment that breaks the line. The lyric window wraps a long line further on screen.
    static std::vector<std::int64_t> LineStartTicks(std::string_view lyricText);

    // The melody as the song sounds in `tuning`: its notes moved by the key, those the key
    // moves out of the MIDI range left out, and its times stretched by the tempo.
    SongMelody Played(const midi::SongTuning& tuning) const;
};

}  // namespace pitch
