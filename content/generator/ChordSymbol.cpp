/*
 * Reads a chord symbol from left to right: root, quality up to the slash, then the optional bass.
 * PitchClass serves both root and bass and consumes the characters it reads, so Parse goes on with
 * what remains.
 */
#include "content/generator/ChordSymbol.h"

#include <map>

namespace {

// Intervals above the root, by the quality written after it.
const std::map<std::string_view, std::vector<int>>& Qualities() {
    // The root's 0 comes first in each list, because Root() returns the front element. The ninth
    // is folded into the octave as 2.
    static const std::map<std::string_view, std::vector<int>> qualities = {
        {"", {0, 4, 7}},          {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},  {"m7", {0, 3, 7, 10}},   {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},     {"dim", {0, 3, 6}},      {"dim7", {0, 3, 6, 9}},
        {"aug", {0, 4, 8}},       {"sus4", {0, 5, 7}},     {"sus2", {0, 2, 7}},
        {"7sus4", {0, 5, 7, 10}}, {"9", {0, 4, 7, 10, 2}},
    };
    return qualities;
}

}  // namespace

int ChordSymbol::PitchClass(std::string_view& text) {
    // A letter's position is its semitone above C: D is 2, F is 5. The blanks stand for the black
    // keys, so a space has to be refused separately.
    static const std::string_view letters = "C D EF G A B";
    const std::size_t letter = text.empty() ? std::string_view::npos : letters.find(text.front());
    if (letter == std::string_view::npos || text.front() == ' ') {
        throw std::invalid_argument("a chord starts with a note letter A to G");
    }
    int pitchClass = static_cast<int>(letter);
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '#' || text.front() == 'b')) {
        // A flat adds 11 instead of subtracting 1, which keeps the sum positive: Cb is 0 + 11 =
        // 11, the same as B.
        pitchClass += text.front() == '#' ? 1 : 11;
        text.remove_prefix(1);
    }
    return pitchClass % 12;
}

ChordSymbol ChordSymbol::Parse(std::string_view symbol) {
    std::string_view rest = symbol;
    const int root = PitchClass(rest);
    const std::size_t slash = rest.find('/');
    const std::string_view quality = rest.substr(0, slash);
    const auto found = Qualities().find(quality);
    if (found == Qualities().end()) {
        throw std::invalid_argument("unknown chord quality in \"" + std::string(symbol) + "\"");
    }
    ChordSymbol chord;
    // F#m has root 6 and becomes 6, 9 and (6 + 7) % 12 = 1.
    for (int interval : found->second)
        chord.pitchClasses_.push_back((root + interval) % 12);
    chord.bass_ = root;
    if (slash != std::string_view::npos) {
        std::string_view bass = rest.substr(slash + 1);
        chord.bass_ = PitchClass(bass);
        if (!bass.empty())
            throw std::invalid_argument("unreadable bass note in \"" + std::string(symbol) + "\"");
    }
    return chord;
}
