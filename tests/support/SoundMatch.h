#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

// How a rendering matches a reference sound best: the lag, within one FluidSynth block (64
// frames) either way, at which their normalized cross-correlation peaks, and the correlation
// there (1 for the same sound). FluidSynth's reverb and chorus modulate on its own count of
// rendered frames, so one score started at two times sounds alike, but not sample for sample.
struct SoundMatch {
    static constexpr int kLags = 64;

    // `out` and `sound` hold interleaved stereo frames; `sound` is looked for at frame `at` of
    // `out`, which must hold kLags frames more on either side.
    static SoundMatch Find(const std::vector<float>& out, std::int64_t at,
                           const std::vector<float>& sound) {
        SoundMatch best{0, -1.0};
        double soundEnergy = 0.0;
        for (float sample : sound)
            soundEnergy += static_cast<double>(sample) * sample;
        for (int lag = -kLags; lag <= kLags; ++lag) {
            const float* heard = out.data() + (at + lag) * 2;
            double dot = 0.0;
            double energy = 0.0;
            for (std::size_t i = 0; i < sound.size(); ++i) {
                dot += static_cast<double>(heard[i]) * sound[i];
                energy += static_cast<double>(heard[i]) * heard[i];
            }
            const double correlation = dot / std::sqrt(energy * soundEnergy);
            if (correlation > best.correlation)
                best = {lag, correlation};
        }
        return best;
    }

    int lag = 0;
    double correlation = 0.0;
};
