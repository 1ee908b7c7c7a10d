/*
 * Reads the text of a song sheet line by line into settings, tunes and an ordered list of
 * sections, then checks that they fit together. Parse keeps its state in two pointers: both are
 * null in the settings, `tune` alone is set inside a tune, `section` alone after "sing" or "play",
 * and both in an intro or outro. The reading helpers throw std::invalid_argument, to which Parse
 * adds the line number. Check runs last, because a section may name a tune that is written further
 * down.
 */
#include "content/generator/SongSheet.h"

#include <charconv>

#include "content/generator/LyricLine.h"

namespace {

// Removing '\r' as well lets text with Windows line ends be read.
std::string_view Trim(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

// The tokens are views into `text` and are valid only as long as its characters are.
std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(" \t", at)) != std::string_view::npos) {
        const std::size_t end = std::min(text.find_first_of(" \t", at), text.size());
        tokens.push_back(text.substr(at, end - at));
        at = end;
    }
    return tokens;
}

// The bars of a line, parted by '|'; bar lines at either end are optional.
std::vector<std::vector<std::string_view>> Bars(std::string_view text) {
    // A bar line counts only as a token of its own, with blanks around it.
    std::vector<std::vector<std::string_view>> bars(1);
    for (std::string_view token : Tokens(text)) {
        if (token == "|") {
            bars.emplace_back();
        } else {
            bars.back().push_back(token);
        }
    }
    // "| C | G |" first yields four bars, the outer two empty; those are dropped here, while an
    // empty bar in the middle is an error.
    if (bars.front().empty())
        bars.erase(bars.begin());
    if (!bars.empty() && bars.back().empty())
        bars.pop_back();
    for (const auto& bar : bars) {
        if (bar.empty())
            throw std::invalid_argument("empty bar");
    }
    return bars;
}

// The whole text has to be one number within the range; an empty text, trailing characters and
// overflow are all refused.
int Number(std::string_view text, int least, int most) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < least || value > most) {
        throw std::invalid_argument("expected a number from " + std::to_string(least) + " to " +
                                    std::to_string(most) + ", not \"" + std::string(text) + "\"");
    }
    return value;
}

// "G4", "F#3", "Bb4": the MIDI note number (C4 is 60).
int Pitch(std::string_view text) {
    static const std::string_view letters = "C D EF G A B";
    const std::size_t letter = text.empty() ? std::string_view::npos : letters.find(text[0]);
    if (letter == std::string_view::npos || text[0] == ' ') {
        throw std::invalid_argument("unreadable note \"" + std::string(text) + "\"");
    }
    // "Bb4" is 11 - 1 + 12 * (4 + 1) = 70. With octaves 0 to 8 the result lies between 11 and 120,
    // so it is a valid MIDI note and never the -1 that marks a rest.
    int pitch = static_cast<int>(letter);
    std::size_t at = 1;
    if (at < text.size() && (text[at] == '#' || text[at] == 'b'))
        pitch += text[at++] == '#' ? 1 : -1;
    return pitch + 12 * (Number(text.substr(at), 0, 8) + 1);
}

// "4" quarter, "8." dotted eighth ...
int Duration(std::string_view text) {
    const bool dotted = text.ends_with('.');
    if (dotted)
        text.remove_suffix(1);
    const int value = Number(text, 1, 16);
    if (value != 1 && value != 2 && value != 4 && value != 8 && value != 16) {
        throw std::invalid_argument("note values are 1, 2, 4, 8 or 16");
    }
    // "8." is half a quarter, times 3 / 2: three quarters of a quarter note.
    const int ticks = 4 * SongSheet::kTicksPerQuarter / value;
    return dotted ? ticks * 3 / 2 : ticks;
}

}  // namespace

SongSheet SongSheet::Parse(std::string_view text) {
    SongSheet sheet;
    std::vector<Bar>* tune = nullptr;  // the tune or chord-only section being read
    Section* section = nullptr;
    std::size_t notesBars = 0;  // bars of the last n: line, which the c: line must match
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        // Skipped lines have been counted already, so the numbers in error messages match the
        // text.
        if (line.empty() || line.front() == '#')
            continue;
        try {
            const std::size_t colon = line.find(':');
            const std::string_view key =
                colon == std::string_view::npos ? "" : Trim(line.substr(0, colon));
            const std::string_view value =
                colon == std::string_view::npos ? "" : Trim(line.substr(colon + 1));
            // The trimmed line is not empty, so there is at least one word.
            const auto words = Tokens(line);
            if (words[0] == "tune" && words.size() == 2) {
                tune = &sheet.tunes[std::string(words[1])];
                // The lookup creates a missing entry; one that already has bars was filled under
                // an earlier heading.
                if (!tune->empty())
                    throw std::invalid_argument("tune written twice");
                section = nullptr;
            } else if ((words[0] == "sing" || words[0] == "play") && words.size() == 2) {
                const Part part = words[0] == "sing" ? Part::Sing : Part::Play;
                sheet.sections.push_back({part, std::string(words[1]), {}, {}, number});
                // Taken anew after each push_back, which may move the sections already there.
                section = &sheet.sections.back();
                tune = nullptr;
            } else if ((words[0] == "intro" || words[0] == "outro") && words.size() == 1) {
                const Part part = words[0] == "intro" ? Part::Intro : Part::Outro;
                sheet.sections.push_back({part, "", {}, {}, number});
                section = &sheet.sections.back();
                // An intro or outro has no tune of its own, so its c: lines write straight into
                // the section's bars.
                tune = &section->bars;
            } else if (key == "n" && tune != nullptr && section == nullptr) {
                auto bars = sheet.ReadNotes(value);
                // A tune may be spread over several pairs of n: and c: lines; this count tells the
                // c: line how many bars at the end of the tune are its own.
                notesBars = bars.size();
                tune->insert(tune->end(), bars.begin(), bars.end());
            } else if (key == "c" && tune != nullptr) {
                if (section == nullptr && notesBars == 0) {
                    throw std::invalid_argument("a c: line in a tune follows its n: line");
                }
                sheet.ReadChords(value, *tune, section == nullptr ? notesBars : 0);
                // Resetting the count makes a second c: line for the same notes an error, so no
                // bar receives chords twice.
                notesBars = 0;
            } else if (key == "w" && section != nullptr && section->part == Part::Sing) {
                section->lines.emplace_back(value);
            } else if (tune == nullptr && section == nullptr && !key.empty()) {
                // Settings are accepted only before the first tune or section, as from then on one
                // of the two pointers is set. The meter is therefore final before any bar is
                // measured against it.
                sheet.ReadSetting(key, value);
            } else {
                throw std::invalid_argument("line out of place");
            }
        } catch (const std::invalid_argument& e) {
            throw Error("line " + std::to_string(number) + ": " + e.what());
        }
    }
    sheet.Check();
    return sheet;
}

void SongSheet::ReadSetting(std::string_view key, std::string_view value) {
    if (key == "tempo") {
        tempo = Number(value, 30, 300);
    } else if (key == "meter") {
        const std::size_t slash = value.find('/');
        beats = Number(value.substr(0, slash), 2, 4);
        // A meter without a slash is refused, since the missing unit does not read as a number;
        // the only unit accepted is 4.
        beatUnit = Number(slash == std::string_view::npos ? "" : value.substr(slash + 1), 4, 4);
    } else if (key == "melody" || key == "chords" || key == "bass") {
        int& program = key == "melody"   ? melodyProgram
                       : key == "chords" ? chordProgram
                                         : bassProgram;
        program = Number(value, 1, 128);
    } else if (key == "drums" && (value == "none" || value == "light" || value == "band")) {
        drums = value;
    } else if (key == "strumming" && (value == "beat" || value == "hold")) {
        strumming = value;
    } else if (key == "info") {
        info.emplace_back(value);
    } else {
        // Also reached by a known key with a value outside its list, such as "drums: loud".
        throw std::invalid_argument("unknown setting \"" + std::string(key) + ": " +
                                    std::string(value) + "\"");
    }
}

std::vector<SongSheet::Bar> SongSheet::ReadNotes(std::string_view line) const {
    std::vector<Bar> bars;
    // A length stays in force for the following notes, across bar lines too, but each n: line
    // starts again with quarters. "G4:8 A4 | B4:4" is two eighths and a quarter.
    int ticks = kTicksPerQuarter;
    for (const auto& tokens : Bars(line)) {
        Bar bar;
        for (std::string_view token : tokens) {
            Note note;
            // The tie mark comes last, as in "G4:2~", and has to go before the length is read.
            note.tied = token.ends_with('~');
            if (note.tied)
                token.remove_suffix(1);
            const std::size_t colon = token.find(':');
            if (colon != std::string_view::npos)
                ticks = Duration(token.substr(colon + 1));
            const std::string_view pitch = token.substr(0, colon);
            note.pitch = pitch == "r" ? -1 : Pitch(pitch);
            note.ticks = ticks;
            if (note.tied && note.pitch < 0)
                throw std::invalid_argument("a rest cannot be tied");
            bar.notes.push_back(note);
            bar.ticks += ticks;
        }
        // Only bars that are too long fail here. Whether a short one is allowed depends on its
        // place in the whole tune, which CheckTune judges later.
        if (bar.ticks > BarTicks()) {
            throw std::invalid_argument("bar " + std::to_string(bars.size() + 1) +
                                        " of the line is longer than a bar");
        }
        bars.push_back(bar);
    }
    return bars;
}

// Adds the chords of one c: line. With `noteBars` above zero they go to that many bars at the end
// of `bars`, which have notes already; zero means a section of chords only, whose bars are created
// here at full length.
void SongSheet::ReadChords(std::string_view line, std::vector<Bar>& bars,
                           std::size_t noteBars) const {
    const auto chordBars = Bars(line);
    const bool chordsOnly = noteBars == 0;
    if (!chordsOnly && chordBars.size() != noteBars) {
        throw std::invalid_argument(
            "the c: line needs one bar for each bar of the n: line above it");
    }
    const std::size_t first = chordsOnly ? bars.size() : bars.size() - chordBars.size();
    if (chordsOnly)
        bars.resize(bars.size() + chordBars.size(), Bar{{}, {}, BarTicks()});
    for (std::size_t i = 0; i < chordBars.size(); ++i) {
        Bar& bar = bars[first + i];
        int timed = 0;
        int untimed = 0;
        for (std::string_view token : chordBars[i]) {
            const std::size_t colon = token.find(':');
            ChordSpan span;
            // "-" leaves the span without a chord, and the accompaniment rests for its length.
            if (token.substr(0, colon) != "-")
                span.chord = ChordSymbol::Parse(token.substr(0, colon));
            if (colon != std::string_view::npos) {
                // Written lengths count beats and are at least 1, so zero ticks can mark a span
                // without a length in the loop below.
                span.ticks = Number(token.substr(colon + 1), 1, beats) * BeatTicks();
                timed += span.ticks;
            } else {
                ++untimed;
            }
            bar.chords.push_back(span);
        }
        // Chords without a length share what is left of the bar in whole beats, the first ones
        // taking any beat left over.
        const int left = bar.ticks - timed;
        if (left < 0 || (untimed == 0 && left != 0))
            throw std::invalid_argument("chord lengths do not fill the bar");
        // In a 4/4 bar "C G D" shares four beats: 4 / 3 gives one each and the remaining beat goes
        // to the first, so 2, 1 and 1. "C:2 G D" leaves one beat each for G and D.
        const int beatsLeft = left / BeatTicks();
        int given = 0;
        int index = 0;
        for (auto& span : bar.chords) {
            if (span.ticks != 0)
                continue;
            // A single chord without a length takes all that is left, even part of a beat, so a
            // half-beat pickup can have its chord.
            const int share =
                untimed == 1 ? left - given
                             : (beatsLeft / untimed + (index < beatsLeft % untimed)) * BeatTicks();
            // Five chords in four beats would leave the fifth with nothing.
            if (share <= 0)
                throw std::invalid_argument("more chords than beats in a bar");
            span.ticks = share;
            given += share;
            ++index;
        }
        // Catches a fraction that whole beats cannot fill: two chords sharing two and a half beats
        // get one each and leave half a beat over.
        if (given + timed != bar.ticks)
            throw std::invalid_argument("chord lengths do not fill the bar");
    }
}

// Collects the notes that take a syllable: rests are left out, and tied notes count once, at the
// start of the tie, even across a bar line. The result points into `tune`. Arranger::AddWords
// repeats this rule and must change along with it.
std::vector<const SongSheet::Note*> SongSheet::SungNotes(const std::vector<Bar>& tune) {
    std::vector<const Note*> sung;
    bool continuing = false;
    for (const auto& bar : tune) {
        for (const auto& note : bar.notes) {
            if (note.pitch >= 0 && !continuing)
                sung.push_back(&note);
            continuing = note.tied;
        }
    }
    return sung;
}

// Makes sure of what Arranger takes for granted: a full intro bar at the start, a known tune for
// each sung or played section and one syllable per sung note.
void SongSheet::Check() const {
    for (const auto& [name, bars] : tunes)
        CheckTune(name, bars);
    if (sections.empty() || sections.front().part != Part::Intro) {
        // The words start after the title lines at the first tick.
        throw Error("a song starts with an intro");
    }
    for (const auto& section : sections) {
        const std::string where = "line " + std::to_string(section.lineNumber) + ": ";
        if (section.part == Part::Sing || section.part == Part::Play) {
            // Has to come before CheckWords, which looks the tune up without a test of its own.
            if (!tunes.contains(section.tune))
                throw Error(where + "no tune \"" + section.tune + "\"");
        } else if (section.bars.empty()) {
            throw Error(where + "intro or outro without chords");
        }
        if (section.part == Part::Sing)
            CheckWords(section);
    }
}

// Accepts a short bar only at either end of the tune, and requires chords in each bar.
void SongSheet::CheckTune(const std::string& name, const std::vector<Bar>& bars) const {
    const std::string where = "tune " + name + ": ";
    if (bars.empty())
        throw Error(where + "no notes");
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const Bar& bar = bars[i];
        const bool pickup = i == 0 && bar.ticks < BarTicks();
        const bool last = i + 1 == bars.size();
        if (bar.chords.empty())
            throw Error(where + "bar " + std::to_string(i + 1) + " has no chords");
        if (bar.ticks > BarTicks() || (!pickup && !last && bar.ticks != BarTicks())) {
            throw Error(where + "bar " + std::to_string(i + 1) + " is " +
                        std::to_string(bar.ticks) + " ticks long, not " +
                        std::to_string(BarTicks()));
        }
    }
    // The two short ends have to add up to one bar, so the tune can be repeated without a gap: in
    // 4/4 a one-beat pickup asks for a last bar of three beats. Without a pickup the last bar must
    // be full. A tune of one bar is exempt, as it would be compared with itself.
    const int opening = bars.front().ticks < BarTicks() ? bars.front().ticks : 0;
    if (bars.size() > 1 && bars.back().ticks + opening != BarTicks()) {
        throw Error(where + "the last bar and the pickup do not make a full bar");
    }
    // Kept across bar lines, since a tie may join two bars. A rest after a tied note fails as
    // well, its pitch being -1.
    bool tied = false;
    int tiedPitch = -1;
    for (const auto& bar : bars) {
        for (const auto& note : bar.notes) {
            if (tied && note.pitch != tiedPitch)
                throw Error(where + "a tie joins two different notes");
            tied = note.tied;
            tiedPitch = note.pitch;
        }
    }
    // Arranger::AddMelody relies on this when it reads the note after a tied one.
    if (tied)
        throw Error(where + "the last note is tied to nothing");
}

void SongSheet::CheckWords(const Section& section) const {
    std::size_t syllables = 0;
    for (const auto& line : section.lines) {
        try {
            // Holds are counted too, because each takes a note of its own: "hal-le_" needs three
            // notes.
            syllables += LyricLine::Split(line).size();
        } catch (const std::invalid_argument& e) {
            // Reports the line of the section's heading; the numbers of the w: lines are not kept.
            throw Error("line " + std::to_string(section.lineNumber) + ": " + e.what());
        }
    }
    const std::size_t notes = SungNotes(tunes.at(section.tune)).size();
    if (syllables != notes) {
        throw Error("line " + std::to_string(section.lineNumber) + ": " +
                    std::to_string(syllables) + " syllables for the " + std::to_string(notes) +
                    " notes of tune " + section.tune);
    }
}
