#pragma once

#include <string>

#include "midi/MidiFile.h"
#include "tool/CreditLists.h"

namespace tool {

// The words of one song as the content tool prepares them: the lyric text its extraction writes
// for the file, then that text through the credit filter.
class SongWords {
public:
    // The filtered lyric text, in LyricFormat's layout; empty when the song has no words.
    static std::string Of(const midi::MidiFile& song, const CreditLists& credits);
};

}  // namespace tool
