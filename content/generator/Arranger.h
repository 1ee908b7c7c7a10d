#pragma once

#include <string>
#include <vector>

#include "content/generator/SmfWriter.h"
#include "content/generator/SongSheet.h"

// Turns a song sheet into the tracks of a karaoke MIDI file: conductor, words (Soft Karaoke text
// events with "/" and "\" marks), melody, chords, bass and drums on General MIDI instruments.
class Arranger {
public:
    // The channel (0 to 15) the melody plays on.
    static constexpr int kMelodyChannel = 0;

    Arranger(const SongSheet& sheet, const std::string& title, const std::string& artist);

    const std::vector<SmfWriter::Track>& Tracks() const { return tracks_; }
    int EndTick() const { return endTick_; }

private:
    // A bar where it sounds: `offset` is where it starts within a full bar (a pickup starts
    // late); `length` is longer than written when the next bar has to start a new one.
    struct PlacedBar {
        const SongSheet::Bar* bar;
        const SongSheet::Section* section;
        int start;
        int offset;
        int length;
    };

    void PlaceBars();
    void AddSettings(const std::string& title, const std::string& artist);
    void AddMelody();
    void AddWords(const SongSheet::Section& section);
    void AddHeldChords(const PlacedBar& placed);
    void AddBeats(const PlacedBar& placed);
    void AddBass(const ChordSymbol& chord, bool newChord, int tick);
    void AddDrums(int beatOfBar, int tick, int barEnd);
    void AddEnding();
    void Note(int track, int channel, int tick, int ticks, int pitch, int velocity);
    void Chord(const ChordSymbol& chord, int tick, int ticks, int velocity);
    // The chord sounding at `tick` of the bar (nullptr when the accompaniment rests) and where
    // its span starts.
    const ChordSymbol* ChordAt(const PlacedBar& placed, int tick, int& spanStart) const;
    static int Voice(int pitchClass, int lowest) {
        return lowest + (pitchClass - lowest % 12 + 12) % 12;
    }

    const SongSheet& sheet_;
    std::vector<PlacedBar> bars_;
    std::vector<SmfWriter::Track> tracks_;
    std::optional<ChordSymbol> lastChord_;
    bool bassOnRoot_ = false;
    bool crashed_ = false;
    int endTick_ = 0;
};
