#pragma once

#include <cstddef>
#include <span>
#include <vector>

// Finds where a song lies in a recording of it, to a fraction of a sample, by normalised
// cross-correlation: coarse on low-passed, shorter copies, then sample by sample, then between
// samples on a parabola through the peak and its neighbours.
class SongMatch {
public:
    struct Match {
        double lagFrames = 0.0;  // positive: the recording hears the song late
        double correlation = 0.0;
    };

    // The lag of `song` within `take`, whose frame `margin` is where the song should begin,
    // searched within `margin` frames either way. The take holds at least `margin` frames
    // before and after the song.
    static Match Find(std::span<const float> take, std::span<const float> song,
                      std::ptrdiff_t margin);

private:
    static constexpr int kCoarseStep = 8;

    // Means of `step` samples.
    static std::vector<float> Decimate(std::span<const float> samples, int step);
    // Correlation of take[margin + lag + i] with song[i] over the song.
    static double Correlation(std::span<const float> take, std::span<const float> song,
                              std::ptrdiff_t margin, std::ptrdiff_t lag);
};
