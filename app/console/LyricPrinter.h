#pragma once

#include <cstdio>
#include <string>

#include "midi/MidiEvent.h"

// Prints the words of a song as its text and lyric events arrive: a "/" or a line feed at the
// front of a syllable starts a new line, a "\" a new verse. Title and info texts ("@T…", "%…")
// are left out.
class LyricPrinter {
public:
    explicit LyricPrinter(std::FILE* out) : out_(out) {}
    void Add(const midi::MidiEvent& event);
    void Finish();

private:
    std::FILE* out_;
    bool lineOpen_ = false;
    std::int64_t lastTick_ = -1;
};
