#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The words of one sung line, split into the syllables that go on the notes. Words are parted
// by spaces and their syllables by '-'; "\-" writes a hyphen that stays visible; '~' joins two
// words on one note; '_' (alone or after a syllable) holds the syllable over one more note.
class LyricLine {
public:
    struct Syllable {
        std::string text;  // empty for a hold
        bool startsWord = false;
        bool hold = false;
    };

    // Throws std::invalid_argument for an empty syllable.
    static std::vector<Syllable> Split(std::string_view line);

private:
    static void SplitWord(std::string_view word, std::vector<Syllable>& out);
};
