/*
 * Steps through each melody note at a fixed interval, looks up the voice's pitch at the matching
 * moment of the take and counts the steps on which the two agree. Each step goes into two tallies,
 * the song's and that of the line the note starts in. Percentages are formed only at the end, so a
 * long note weighs more than a short one.
 */
#include "pitch/TakeScore.h"

#include <algorithm>
#include <cmath>

namespace pitch {

namespace {

// The song's clock is sampled at this step within each note.
constexpr double kStepSeconds = PitchTracker::kHopSeconds;

struct Tally {
    long long on = 0;
    long long all = 0;
    std::optional<double> Percent() const {
        if (all == 0)
            return std::nullopt;
        return 100.0 * static_cast<double>(on) / static_cast<double>(all);
    }
};

// Finds the first line that starts after `start` and takes the one before it: with lines at 0, 5
// and 10 s, a note at exactly 5 s gets index 1.
std::size_t LineOf(double start, std::span<const double> lineStarts) {
    const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), start);
    return after == lineStarts.begin() ? 0
                                       : static_cast<std::size_t>(after - lineStarts.begin() - 1);
}

}  // namespace

bool TakeScore::OnNote(float voice, int note) {
    const float off = voice - static_cast<float>(note);
    // Takes away the nearest whole number of octaves: voice 71.7 against note 60 is 11.7 off,
    // which folds to -0.3 and counts as on.
    const float folded = off - 12.0f * std::round(off / 12.0f);
    return std::abs(folded) <= kToleranceSemitones;
}

TakeScore TakeScore::Of(std::span<const MelodyNote> melody, std::span<const double> lineStarts,
                        std::span<const PitchTracker::Point> points, double correction) {
    const double first = points.empty() ? 0.0 : points.front().seconds;
    const double hop =
        points.size() > 1 ? points[1].seconds - points[0].seconds : PitchTracker::kHopSeconds;
    const auto voiceAt = [&](double songSeconds) -> float {
        const double index = std::round((songSeconds + correction - first) / hop);
        // Times outside the take give 0, which the loop below counts as a step without voice, so
        // they lower the score.
        if (index < 0.0 || index >= static_cast<double>(points.size()))
            return 0.0f;
        return points[static_cast<std::size_t>(index)].note;
    };

    Tally whole;
    // LineOf gives 0 when there are no line starts, so one tally must exist even then.
    std::vector<Tally> perLine(std::max<std::size_t>(lineStarts.size(), 1));
    for (const MelodyNote& note : melody) {
        Tally& line = perLine[LineOf(note.startSeconds, lineStarts)];
        for (double t = note.startSeconds + kStepSeconds / 2; t < note.endSeconds;
             t += kStepSeconds) {
            const float voice = voiceAt(t);
            const bool on = voice > 0.0f && OnNote(voice, note.note);
            whole.on += on;
            line.on += on;
            ++whole.all;
            ++line.all;
        }
    }

    TakeScore score;
    score.total = whole.Percent();
    score.lines.resize(lineStarts.size());
    for (std::size_t i = 0; i < lineStarts.size(); ++i)
        score.lines[i] = perLine[i].Percent();
    return score;
}

}  // namespace pitch
