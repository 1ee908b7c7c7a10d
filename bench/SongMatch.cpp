/*
 * Find shrinks both signals with Decimate, scores the coarse lags with Correlation, and rescores
 * at full rate only the frames around the winner. A coarse lag costs about an eighth of a full one
 * and there are an eighth as many, so the wide search stays cheap. Each stage relies on the one
 * before having picked the right peak.
 */
#include "bench/SongMatch.h"

#include <algorithm>
#include <cmath>

std::vector<float> SongMatch::Decimate(std::span<const float> samples, int step) {
    // The division drops a last incomplete group: 20 samples at step 8 give 2 means.
    std::vector<float> out(samples.size() / static_cast<std::size_t>(step));
    for (std::size_t i = 0; i < out.size(); ++i) {
        float sum = 0.0f;
        for (int j = 0; j < step; ++j)
            sum += samples[i * static_cast<std::size_t>(step) + static_cast<std::size_t>(j)];
        out[i] = sum / static_cast<float>(step);
    }
    return out;
}

double SongMatch::Correlation(std::span<const float> take, std::span<const float> song,
                              std::ptrdiff_t margin, std::ptrdiff_t lag) {
    double product = 0.0, takeEnergy = 0.0, songEnergy = 0.0;
    // With lag between -margin and margin, the reads stay inside a take of song.size() + 2 *
    // margin frames.
    const float* shifted = take.data() + margin + lag;
    for (std::size_t i = 0; i < song.size(); ++i) {
        product += static_cast<double>(shifted[i]) * song[i];
        takeEnergy += static_cast<double>(shifted[i]) * shifted[i];
        songEnergy += static_cast<double>(song[i]) * song[i];
    }
    // Dividing by the energies makes loudness irrelevant and keeps the result within -1 to 1;
    // silence on either side gives 0.
    return takeEnergy > 0.0 && songEnergy > 0.0 ? product / std::sqrt(takeEnergy * songEnergy)
                                                : 0.0;
}

SongMatch::Match SongMatch::Find(std::span<const float> take, std::span<const float> song,
                                 std::ptrdiff_t margin) {
    const auto coarseTake = Decimate(take, kCoarseStep);
    const auto coarseSong = Decimate(song, kCoarseStep);
    const std::ptrdiff_t coarseMargin = margin / kCoarseStep;
    std::ptrdiff_t best = 0;
    double bestValue = -2.0;
    for (std::ptrdiff_t lag = -coarseMargin + 1; lag < coarseMargin; ++lag) {
        const double value = Correlation(coarseTake, coarseSong, coarseMargin, lag);
        if (value > bestValue) {
            bestValue = value;
            best = lag;
        }
    }
    const std::ptrdiff_t centre = best * kCoarseStep;
    std::ptrdiff_t fine = centre;
    bestValue = -2.0;
    // Two coarse steps either way absorb the rounding of the lag and margin: coarse lag 3 searches
    // frames 8 to 40.
    const std::ptrdiff_t reach = 2 * kCoarseStep;
    const std::ptrdiff_t low = std::max(centre - reach, -margin + 1);
    const std::ptrdiff_t high = std::min(centre + reach, margin - 1);
    for (std::ptrdiff_t lag = low; lag <= high; ++lag) {
        const double value = Correlation(take, song, margin, lag);
        if (value > bestValue) {
            bestValue = value;
            fine = lag;
        }
    }
    Match match{static_cast<double>(fine), bestValue};
    if (fine > -margin + 1 && fine < margin - 1) {
        const double before = Correlation(take, song, margin, fine - 1);
        const double after = Correlation(take, song, margin, fine + 1);
        const double curve = before - 2.0 * bestValue + after;
        // Only a downward curve has a peak. Values 0.80, 0.90, 0.85 give a curve of -0.15 and move
        // the lag by +0.17.
        if (curve < 0.0)
            match.lagFrames += 0.5 * (before - after) / curve;
    }
    return match;
}
