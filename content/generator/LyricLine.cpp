/*
 * Cuts a lyric line at blanks and hands each word to SplitWord, which appends to the list shared
 * by the whole line. "hal-le_" gives "hal", "le" and a hold, three entries for three notes.
 */
#include "content/generator/LyricLine.h"

std::vector<LyricLine::Syllable> LyricLine::Split(std::string_view line) {
    std::vector<Syllable> syllables;
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ' || line[at] == '\t') {
            ++at;
            continue;
        }
        const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
        const std::string_view word = line.substr(at, end - at);
        SplitWord(word, syllables);
        at = end;
    }
    return syllables;
}

void LyricLine::SplitWord(std::string_view word, std::vector<Syllable>& out) {
    std::string text;
    bool first = true;
    bool afterHold = false;
    auto finish = [&] {
        out.push_back({text, first, false});
        text.clear();
        first = false;
        afterHold = false;
    };
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        // "well\-known" becomes "well-" and "known": the visible hyphen ends its syllable too.
        if (c == '\\' && i + 1 < word.size() && word[i + 1] == '-') {
            text += '-';
            ++i;
            finish();
        } else if (c == '-') {
            // A hyphen with no text before it is accepted only after a hold, as in "a_-b"; "a--b"
            // is refused.
            if (!text.empty()) {
                finish();
            } else if (!afterHold) {
                throw std::invalid_argument("empty syllable in \"" + std::string(word) + "\"");
            }
        } else if (c == '_') {
            if (!text.empty())
                finish();
            // Looks at the whole line, so a "_" standing alone prolongs the previous word's last
            // syllable.
            if (out.empty())
                throw std::invalid_argument("a line cannot start with a hold");
            out.push_back({"", false, true});
            afterHold = true;
        } else {
            text += c == '~' ? ' ' : c;
        }
    }
    if (!text.empty())
        finish();
}
