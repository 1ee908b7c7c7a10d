#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A chord written as in a song book: root, quality and an optional bass note, e.g. "G", "D7",
// "F#m", "Bbmaj7", "C/G".
class ChordSymbol {
public:
    // Throws std::invalid_argument for a symbol it cannot read.
    static ChordSymbol Parse(std::string_view symbol);

    // Pitch classes (0 = C) of the chord's notes, the root first.
    const std::vector<int>& PitchClasses() const { return pitchClasses_; }
    // The pitch class the bass plays on the chord's first beat.
    int Bass() const { return bass_; }
    int Root() const { return pitchClasses_.front(); }
    // The pitch class a fifth above the root.
    int Fifth() const { return (Root() + 7) % 12; }

    bool operator==(const ChordSymbol&) const = default;

private:
    static int PitchClass(std::string_view& text);

    std::vector<int> pitchClasses_;
    int bass_ = 0;
};
