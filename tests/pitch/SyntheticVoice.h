#pragma once

#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <span>
#include <vector>

#include "pitch/MelodyNote.h"

// Voices made for the tests: a tone with the harmonics of a sung vowel (a weak fundamental, a
// strong second to fourth partial, then falling off), as a singer would give it.
namespace synthetic {

enum class Wave { Sine, Sawtooth, Sung };

inline double SungSampleOf(double phase) {
    double v = 0.0;
    for (int h = 1; h <= 12; ++h) {
        const double weight = h == 1 ? 0.3 : h <= 4 ? 1.5 / h : 4.0 / (h * h);
        v += weight * std::sin(2.0 * std::numbers::pi * h * phase + h);
    }
    return 0.5 * v;
}

inline double SampleOf(Wave wave, double phase) {
    phase -= std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0 * std::numbers::pi * phase);
        case Wave::Sawtooth:
            return 2.0 * phase - 1.0;
        case Wave::Sung:
            break;
    }
    // One period in a table, read between its entries: as exact as the tests need, and quick.
    static const std::vector<double> period = [] {
        std::vector<double> table(4097);
        for (std::size_t i = 0; i < table.size(); ++i)
            table[i] = SungSampleOf(static_cast<double>(i) / 4096.0);
        return table;
    }();
    const double at = phase * 4096.0;
    const auto i = static_cast<std::size_t>(at);
    return period[i] + (at - static_cast<double>(i)) * (period[i + 1] - period[i]);
}

inline double Hz(double midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

// `seconds` of a tone at `rate` whose pitch (a MIDI note, fractional; 0 for silence) follows
// `noteAt` of the time; the phase runs on through changes of pitch, as a voice's does.
inline std::vector<float> Voice(double seconds, int rate, Wave wave,
                                const std::function<double(double)>& noteAt, float level = 0.2f) {
    std::vector<float> out(static_cast<std::size_t>(seconds * rate));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double note = noteAt(static_cast<double>(i) / rate);
        if (note <= 0.0)
            continue;
        phase += Hz(note) / rate;
        out[i] = level * static_cast<float>(SampleOf(wave, phase));
    }
    return out;
}

// The melody's note sounding at `t`, shifted by `semitones`; 0 between notes.
inline double MelodyAt(std::span<const pitch::MelodyNote> melody, double t,
                       double semitones = 0.0) {
    for (const pitch::MelodyNote& note : melody)
        if (t >= note.startSeconds && t < note.endSeconds)
            return note.note + semitones;
    return 0.0;
}

inline std::vector<float> WhiteNoise(double seconds, int rate, float level) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> sample(-level, level);
    std::vector<float> out(static_cast<std::size_t>(seconds * rate));
    for (float& s : out)
        s = sample(random);
    return out;
}

}  // namespace synthetic
