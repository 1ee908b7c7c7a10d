#pragma once

#include <string>

#include "midi/SongTuning.h"

namespace core {

// The guide in a singer's words: "Melody", "Melody louder", "No melody".
std::string GuideText(midi::GuideMode mode);
// What differs from the song as written, parted by " · ", e.g. "Key −3 · 80 % · No melody";
// empty for a song played as written.
std::string TuningText(const midi::SongTuning& tuning);

}  // namespace core
