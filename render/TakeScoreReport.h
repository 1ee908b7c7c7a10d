#pragma once

#include <cstdio>
#include <string>

#include "midi/SongTuning.h"

namespace render {

// karaoke-render --score: how well a take file follows a song's melody, printed as the review
// card shows it, against the melody as the song sounds in the key and tempo it was sung to.
class TakeScoreReport {
public:
    // Prints "score<TAB>P" and one "line<TAB>N<TAB>P" per line of the song's words (N from 1;
    // P a percentage with one decimal, "-" for no melody). False, with the reason in `error`,
    // when either file cannot be read.
    static bool Print(const std::string& takeFile, const std::string& songFile,
                      const midi::SongTuning& tuning, double correction, std::FILE* out,
                      std::string& error);
};

}  // namespace render
