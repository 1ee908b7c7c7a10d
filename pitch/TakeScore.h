#pragma once

#include <optional>
#include <span>
#include <vector>

#include "pitch/MelodyNote.h"
#include "pitch/PitchTracker.h"

namespace pitch {

// How well a take follows the melody: the share of the melody notes' time, in percent, during
// which the voice was within half a semitone of the note, an octave or more above or below it
// counting as on it. The whole song's figure and one per line of the words.
class TakeScore {
public:
    // How far from the note a voice still counts as on it, in semitones.
    static constexpr float kToleranceSemitones = 0.5f;

    // Percent, 0 to 100; none for a line without notes, or a song without any.
    std::optional<double> total;
    std::vector<std::optional<double>> lines;

    // `points`: the take's pitch, evenly spaced, in seconds of the take. `lineStarts`: when each
    // line of the words begins on the song's clock, ascending; a note belongs to the line its
    // start lies in, notes before the first line to the first. `correction`: the review's
    // timing correction, as the preview plays it: positive when the voice is heard that many
    // seconds earlier, so that the take at t is on the song at t - correction.
    static TakeScore Of(std::span<const MelodyNote> melody, std::span<const double> lineStarts,
                        std::span<const PitchTracker::Point> points, double correction);
    // Whether `voice` sings `note`, octaves folded; both as MIDI notes, `voice` fractional.
    static bool OnNote(float voice, int note);
};

}  // namespace pitch
