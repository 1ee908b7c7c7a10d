#pragma once

namespace midi {

// How loud the song's melody plays against the rest.
enum class GuideMode { AsWritten, Louder, Off };

// How the singer has a song played: in which key, at what tempo, and with how much of its
// melody. The default is the song as written.
struct SongTuning {
    static constexpr int kLowestKey = -12;
    static constexpr int kHighestKey = 12;
    static constexpr int kSlowestTempo = 50;
    static constexpr int kFastestTempo = 150;
    static constexpr int kTempoStep = 5;

    int key = 0;             // semitones up (down when negative)
    int tempoPercent = 100;  // of the song's own tempo
    GuideMode guide = GuideMode::AsWritten;

    static constexpr bool KeyAllowed(int key) { return key >= kLowestKey && key <= kHighestKey; }
    static constexpr bool TempoAllowed(int percent) {
        return percent >= kSlowestTempo && percent <= kFastestTempo && percent % kTempoStep == 0;
    }

    bool operator==(const SongTuning&) const = default;
    bool AsWritten() const { return *this == SongTuning{}; }
};

}  // namespace midi
