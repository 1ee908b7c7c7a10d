// The pitch of the voice on each of aubio's YIN detectors: CPU per 10 ms hop on a sung voice
// at 48 kHz, and how true each is on sine, sawtooth and sung tones from 80 to 1000 Hz and on
// white noise. The app uses the first.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include <aubio/aubio.h>

#include "pitch/PitchTracker.h"
#include "tests/pitch/SyntheticVoice.h"

namespace {

using pitch::PitchTracker;
using synthetic::Wave;

// The literal 480 used further down is 10 ms only at this rate: 48000 / 100 = 480 samples.
// Changing the rate means changing that hop too.
constexpr int kRate = 48000;
constexpr double kAimMsPerHop = 0.2;
constexpr double kAimCents = 10.0;

// Counts the processor time of the whole process, all threads together, so time spent waiting for
// a busy machine is left out.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Times the whole tracking call and divides by the points it returned, so any set-up inside the
// call is shared among the hops. The voice must be long enough to give at least one point, as the
// count is the divisor.
double MsPerHop(PitchTracker::Method method, const std::vector<float>& voice) {
    std::vector<double> runs;
    for (int run = 0; run < 3; ++run) {
        const double start = CpuSeconds();
        const auto points = PitchTracker::Track(voice, kRate, method);
        runs.push_back((CpuSeconds() - start) * 1000.0 / static_cast<double>(points.size()));
    }
    std::sort(runs.begin(), runs.end());
    // With three sorted runs, index 1 is the median, so one disturbed run cannot move the result.
    return runs[1];
}

// The counts run over all tones and waves together, while worstMedianCents is the largest of the
// medians taken tone by tone, so one bad tone is not averaged away.
struct Truth {
    double worstMedianCents = 0.0;
    int octaveErrors = 0;
    int unvoiced = 0;
    int points = 0;
};

Truth TruthOf(PitchTracker::Method method) {
    Truth truth;
    for (Wave wave : {Wave::Sine, Wave::Sawtooth, Wave::Sung}) {
        // Steps of 5 percent give 52 tones a wave, from 80 Hz to about 963 Hz; the next step would
        // pass the limit.
        for (double hz = 80.0; hz <= 1001.0; hz *= 1.05) {
            // 440 Hz is note 69, and 80 Hz gives about 39.49, so most tones lie between two
            // semitones and rounding to whole notes would show as an error.
            const double note = 69.0 + 12.0 * std::log2(hz / 440.0);
            const auto voice = synthetic::Voice(0.3, kRate, wave, [&](double) { return note; });
            std::vector<double> errors;
            for (const auto& p : PitchTracker::Track(voice, kRate, method)) {
                // Only the middle of the 0.3 s tone is judged; the 30 ms at each end count neither
                // as points nor as unvoiced.
                if (p.seconds < 0.03 || p.seconds > 0.27)
                    continue;
                ++truth.points;
                if (!p.Voiced()) {
                    ++truth.unvoiced;
                    continue;
                }
                const double cents = std::abs(100.0 * (p.note - note));
                // Adds one when the error is above half an octave: a reading an octave off is 1200
                // cents away. Such a point still goes into the median below.
                truth.octaveErrors += cents > 600.0;
                errors.push_back(cents);
            }
            if (errors.empty()) {
                // A tone without a single voiced point has no median. Infinity survives every
                // later std::max, so the method cannot come within the aims.
                truth.worstMedianCents = INFINITY;
                continue;
            }
            // For an even count this picks the upper of the two middle values, for example the
            // 13th smallest of 24.
            std::nth_element(errors.begin(), errors.begin() + errors.size() / 2, errors.end());
            truth.worstMedianCents = std::max(truth.worstMedianCents, errors[errors.size() / 2]);
        }
    }
    return truth;
}

// aubio's yinfft with no gate at all, as its confidence reads 0 on every tone: the worst median
// error over the same tones.
double RawYinFftWorstMedianCents() {
    double worst = 0.0;
    for (Wave wave : {Wave::Sine, Wave::Sawtooth, Wave::Sung}) {
        for (double hz = 80.0; hz <= 1001.0; hz *= 1.05) {
            const double note = 69.0 + 12.0 * std::log2(hz / 440.0);
            const auto voice = synthetic::Voice(0.3, kRate, wave, [&](double) { return note; });
            // A new detector for each tone, so that no samples of the tone before remain in its
            // window of 2048.
            aubio_pitch_t* detector = new_aubio_pitch("yinfft", 2048, 480, kRate);
            // With this unit the output is a note number and can be compared with the true note
            // directly.
            aubio_pitch_set_unit(detector, "midi");
            fvec_t* in = new_fvec(480);
            fvec_t* out = new_fvec(1);
            std::vector<double> errors;
            // Only whole hops are fed: 14400 samples make 30 of them.
            for (std::size_t at = 0; at + 480 <= voice.size(); at += 480) {
                std::copy_n(voice.begin() + static_cast<long>(at), 480, in->data);
                aubio_pitch_do(detector, in, out);
                // The first hop counted starts at sample 2400, when the window has filled with the
                // tone. The 25 errors that remain keep the median below from indexing an empty
                // vector.
                if (at >= 2048)
                    errors.push_back(std::abs(100.0 * (out->data[0] - note)));
            }
            del_fvec(out);
            del_fvec(in);
            del_aubio_pitch(detector);
            std::nth_element(errors.begin(), errors.begin() + errors.size() / 2, errors.end());
            worst = std::max(worst, errors[errors.size() / 2]);
        }
    }
    return worst;
}

}  // namespace

int main() {
    // A minute of a voice singing a scale up and down, a note every half second.
    const auto voice = synthetic::Voice(60.0, kRate, Wave::Sung, [](double t) {
        // The step runs from 0 to 15 in 8 seconds. Step 7 gives note 62, step 8 the top note 64
        // and step 15 note 50, so the scale turns without a jump and starts again at 48.
        const int step = static_cast<int>(t * 2.0) % 16;
        return 48.0 + (step < 8 ? step : 16 - step) * 2.0;
    });
    // Noise has no pitch, so each point voiced on it is a false one.
    const auto noise = synthetic::WhiteNoise(10.0, kRate, 0.3f);
    const struct {
        const char* name;
        PitchTracker::Method method;
    } methods[] = {{"yinfast", PitchTracker::Method::YinFast},
                   {"yinfft", PitchTracker::Method::YinFft},
                   {"yin", PitchTracker::Method::Yin}};
    std::printf(
        "aubio pitch at %d Hz, hop 10 ms; median of 3 runs (aim: under %.1f ms CPU a hop, "
        "median error within %.0f cents, no octave error)\n",
        kRate, kAimMsPerHop, kAimCents);
    std::printf("%-8s %10s %18s %14s %12s %14s\n", "method", "ms/hop", "worst median cents",
                "octave errors", "no pitch", "noise voiced");
    for (const auto& m : methods) {
        const double ms = MsPerHop(m.method, voice);
        const Truth truth = TruthOf(m.method);
        const auto noisePoints = PitchTracker::Track(noise, kRate, m.method);
        const auto noiseVoiced = std::count_if(noisePoints.begin(), noisePoints.end(),
                                               [](const auto& p) { return p.Voiced(); });
        // The verdict takes in cost, accuracy, octave errors and unvoiced points; the noise column
        // is printed for information and does not change it.
        std::printf("%-8s %10.4f %18.1f %14d %5d of %4d %7ld of %4zu  %s\n", m.name, ms,
                    truth.worstMedianCents, truth.octaveErrors, truth.unvoiced, truth.points,
                    static_cast<long>(noiseVoiced), noisePoints.size(),
                    ms < kAimMsPerHop && truth.worstMedianCents <= kAimCents &&
                            truth.octaveErrors == 0 && truth.unvoiced == 0
                        ? "within the aims"
                        : "OUTSIDE THE AIMS");
    }
    std::printf("yinfft with its confidence ignored: worst median error %.1f cents\n",
                RawYinFftWorstMedianCents());
    return 0;
}
