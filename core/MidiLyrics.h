#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "midi/MidiFile.h"

namespace core {

// The lyric text of a MIDI or KAR file, in LyricFormat's layout: what the content tool writes
// for each song, and what a song of the user's own has for words.
class MidiLyrics {
public:
    // Songs with fewer fragments than this get an empty lyric text.
    static constexpr std::size_t kLeastFragments = 11;

    // A text or lyric event of the file.
    struct Event {
        std::int64_t tick = 0;  // absolute MIDI tick
        std::string text;
    };

    // The file's text and lyric events in play order; of several at one tick, the first.
    static std::vector<Event> Events(const midi::MidiFile& song);
    // The lyric text of the events, one line each; KAR line and paragraph marks (a slash, a
    // backslash) and line feeds become line breaks. Events too late for a lyric time are left
    // out, as no lyric line could hold them; with fewer than kLeastFragments left, the text is
    // empty.
    static std::string Text(const std::vector<Event>& events);

private:
    static std::string MarkBreaks(std::string_view text);
};

}  // namespace core
