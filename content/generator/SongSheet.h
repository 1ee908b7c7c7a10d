#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "content/generator/ChordSymbol.h"

// A song as written in content/songs/: settings, the tunes with their chords, and the order in
// which the tunes are sung or played. Parsing checks that every bar has its length and that
// every sung line fits its notes. content/README.md describes the notation.
class SongSheet {
public:
    // A mistake in a song sheet; the message names the line.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static constexpr int kTicksPerQuarter = 480;

    struct Note {
        int pitch = -1;  // MIDI note number; -1 for a rest
        int ticks = 0;
        bool tied = false;  // held on into the next note, which takes no syllable
    };
    struct ChordSpan {
        std::optional<ChordSymbol> chord;  // none: the accompaniment rests
        int ticks = 0;
    };
    struct Bar {
        std::vector<Note> notes;  // empty in chord-only bars
        std::vector<ChordSpan> chords;
        int ticks = 0;  // as written; a pickup bar is shorter than a full one
    };
    enum class Part { Intro, Sing, Play, Outro };
    struct Section {
        Part part = Part::Intro;
        std::string tune;                // Sing and Play: the tune's name
        std::vector<Bar> bars;           // Intro and Outro: chords only
        std::vector<std::string> lines;  // Sing: the words, one display line each
        int lineNumber = 0;
    };

    static SongSheet Parse(std::string_view text);

    int BarTicks() const { return beats * 4 * kTicksPerQuarter / beatUnit; }
    int BeatTicks() const { return 4 * kTicksPerQuarter / beatUnit; }
    // Notes of the tune that start a syllable: not rests, not the second half of a tie.
    static std::vector<const Note*> SungNotes(const std::vector<Bar>& tune);

    int tempo = 100;  // quarter notes per minute
    int beats = 4;
    int beatUnit = 4;
    int melodyProgram = 1;  // General MIDI programs, numbered 1 to 128
    int chordProgram = 1;
    int bassProgram = 33;
    std::string drums = "band";      // none, light or band
    std::string strumming = "beat";  // beat: chords on the off beats; hold: held chords
    std::vector<std::string> info;
    std::map<std::string, std::vector<Bar>> tunes;
    std::vector<Section> sections;

private:
    void ReadSetting(std::string_view key, std::string_view value);
    std::vector<Bar> ReadNotes(std::string_view line) const;
    // Chords for the last `noteBars` bars of a tune, or new chord-only bars when it is 0.
    void ReadChords(std::string_view line, std::vector<Bar>& bars, std::size_t noteBars) const;
    void Check() const;
    void CheckTune(const std::string& name, const std::vector<Bar>& bars) const;
    void CheckWords(const Section& section) const;
};
