/*
 * Checks the pitch tracker against synthetic signals whose true pitch is known in advance. Tones
 * must come back within cents of the note they were made from, while silence, noise and a very
 * faint voice must come back unvoiced. A last check feeds one signal whole through Track and again
 * in pieces through Feed, and expects the same points from both.
 */
#include "pitch/PitchTracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/pitch/SyntheticVoice.h"

namespace {

using pitch::PitchTracker;
using synthetic::Wave;

constexpr int kRate = 48000;

// Signed distance in hundredths of a semitone: 57.1 against 57.0 gives about 10.
double Cents(float note, double expected) {
    return 100.0 * (note - expected);
}

TEST(PitchTrackerTest, FindsThePitchOfTonesFromLowVoiceToHighWithoutOctaveErrors) {
    const struct {
        const char* name;
        Wave wave;
    } waves[] = {{"sine", Wave::Sine}, {"sawtooth", Wave::Sawtooth}, {"sung", Wave::Sung}};
    for (const auto& w : waves) {
        for (double hz : {80.0, 100.0, 130.0, 170.0, 220.0, 300.0, 440.0, 600.0, 800.0, 1000.0}) {
            SCOPED_TRACE(std::string(w.name) + " at " + std::to_string(hz) + " Hz");
            // Voice takes a MIDI note, so the frequency is converted first: 220 Hz gives 69 - 12 =
            // 57.
            const double note = 69.0 + 12.0 * std::log2(hz / 440.0);
            const auto points = PitchTracker::Track(
                synthetic::Voice(0.3, kRate, w.wave, [&](double) { return note; }), kRate);
            std::vector<double> errors;
            for (const auto& p : points) {
                // Only windows wholly inside the tone.
                if (p.seconds < 0.03 || p.seconds > 0.27)
                    continue;
                ASSERT_TRUE(p.Voiced()) << "at " << p.seconds << " s";
                const double cents = Cents(p.note, note);
                // An octave slip is 1200 cents off, so half of that tells it from a merely inexact
                // reading.
                EXPECT_LT(std::abs(cents), 600.0) << "an octave off at " << p.seconds << " s";
                errors.push_back(std::abs(cents));
            }
            ASSERT_FALSE(errors.empty());
            // The median of the errors, the upper middle one for an even count, so a few poor
            // windows do not decide the result.
            std::nth_element(errors.begin(), errors.begin() + errors.size() / 2, errors.end());
            EXPECT_LE(errors[errors.size() / 2], 10.0);
        }
    }
}

TEST(PitchTrackerTest, SilenceBreathNoiseAndAVeryQuietVoiceGiveNoPitch) {
    const auto a3 = [](double) { return 57.0; };
    const struct {
        const char* name;
        std::vector<float> samples;
    } cases[] = {
        {"silence", std::vector<float>(kRate, 0.0f)},
        {"breath", synthetic::WhiteNoise(1.0, kRate, 0.03f)},
        {"loud noise", synthetic::WhiteNoise(1.0, kRate, 0.5f)},
        {"a voice far below the level gate", synthetic::Voice(1.0, kRate, Wave::Sung, a3, 0.001f)},
    };
    for (const auto& c : cases) {
        const auto points = PitchTracker::Track(c.samples, kRate);
        // One second must give 100 points even when nothing is voiced: unvoiced windows still
        // yield a point.
        EXPECT_EQ(points.size(), 100u) << c.name;
        const auto voiced =
            std::count_if(points.begin(), points.end(), [](const auto& p) { return p.Voiced(); });
        EXPECT_EQ(voiced, 0) << c.name;
    }
}

TEST(PitchTrackerTest, PointsAreTimedAtTheirWindowsCentreHowEverTheSamplesArrive) {
    // A tone from 0.5 s on: the first point with its pitch lies at the tone's start.
    const auto samples =
        synthetic::Voice(1.0, kRate, Wave::Sung, [](double t) { return t >= 0.5 ? 60.0 : 0.0; });
    const auto whole = PitchTracker::Track(samples, kRate);
    const auto firstVoiced =
        std::find_if(whole.begin(), whole.end(), [](const auto& p) { return p.Voiced(); });
    ASSERT_NE(firstVoiced, whole.end());
    EXPECT_NEAR(firstVoiced->seconds, 0.5, 0.02);
    EXPECT_NEAR(whole[1].seconds - whole[0].seconds, PitchTracker::kHopSeconds, 1e-9);

    // Fed in uneven pieces, as a microphone delivers them.
    PitchTracker tracker(kRate);
    std::vector<PitchTracker::Point> pieces;
    // Sizes run 1, 8, 57, 400, 1258 and so on, between 1 and 1543, so the loop always advances.
    // `at` moves by the size just fed before the next is computed, and min() cuts the last piece
    // to what is left.
    for (std::size_t at = 0, size = 1; at < samples.size(); at += size, size = size * 7 % 1543 + 1)
        tracker.Feed(std::span(samples).subspan(at, std::min(size, samples.size() - at)), pieces);
    ASSERT_EQ(pieces.size(), whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
        EXPECT_DOUBLE_EQ(pieces[i].seconds, whole[i].seconds);
        EXPECT_FLOAT_EQ(pieces[i].note, whole[i].note);
    }
}

}  // namespace
