/*
 * Plays a series of short tones, records them through the microphone and works out how far their
 * return differs from the latencies the sound system reports. Start opens the microphone, hands
 * the tones to the player and leaves the rest to the Measure routine, which waits for the tones to
 * end, computes the capture frame each one was due at and passes the samples to Analyse. Analyse
 * finds the tones by correlation and judges the offsets. Two rates are in play: the output's for
 * the tones played, the capture's for whatever is searched.
 */
#include "recording/LatencyCalibration.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

namespace recording {
namespace {

constexpr const char* kMeasure = "measure";
constexpr double kToneLowHz = 400.0;
constexpr double kToneHighHz = 2000.0;
constexpr double kToneLevel = 0.5;
// The capture goes on this long after the last tone, for one heard late.
constexpr double kTailSeconds = LatencyCalibration::kLatestSeconds + 0.2;

struct Match {
    double frame = 0.0;  // with its fraction
    double score = 0.0;
};

// How well `tone` matches `capture` from frame `start` on: their normalised correlation.
double Score(std::span<const float> capture, std::span<const float> tone, double toneEnergy,
             std::int64_t start) {
    // No bounds are checked here: the caller must keep `start` plus the tone's length inside the
    // capture, as BestMatch does.
    float dot = 0.0f;
    float energy = 0.0f;
    const float* heard = capture.data() + start;
    for (std::size_t i = 0; i < tone.size(); ++i) {
        dot += heard[i] * tone[i];
        energy += heard[i] * heard[i];
    }
    // Dividing by both energies takes loudness out of the score: a tone captured at a tenth of its
    // volume scores the same. A silent stretch has no energy and scores 0 instead of dividing by
    // zero.
    return energy > 0.0f ? dot / std::sqrt(double(energy) * toneEnergy) : 0.0;
}

// The frame from which `tone` best matches `capture` among the starts first..last. A coarse
// pass every few frames (the tone's highest frequency changes the match little over them) finds
// the peak, which is then refined frame by frame and between frames, on the parabola through
// the best three.
Match BestMatch(std::span<const float> capture, std::span<const float> tone, std::int64_t first,
                std::int64_t last) {
    constexpr std::int64_t kCoarse = 4;
    // The starts stay one frame clear of both ends, because the parabola also scores best - 1 and
    // best + 1. With 1000 frames captured and a tone of 100, the last start is 899, and its
    // neighbour reads up to frame 999. When the capture is shorter than the tone, the wrapped
    // difference turns negative in the cast, and the empty match with score 0 comes back.
    first = std::max<std::int64_t>(first, 1);
    last =
        std::min<std::int64_t>(last, static_cast<std::int64_t>(capture.size() - tone.size()) - 1);
    if (last < first)
        return {};
    double toneEnergy = 0.0;
    for (const float sample : tone)
        toneEnergy += double(sample) * sample;
    std::int64_t best = first;
    double bestScore = -1.0;
    for (std::int64_t start = first; start <= last; start += kCoarse) {
        if (const double score = Score(capture, tone, toneEnergy, start); score > bestScore) {
            best = start;
            bestScore = score;
        }
    }
    // The coarse pass steps over three starts between tries, so the frames up to one step either
    // side are tried: a coarse peak at 1000 is refined over 996 to 1004.
    const std::int64_t from = std::max(first, best - kCoarse);
    const std::int64_t to = std::min(last, best + kCoarse);
    for (std::int64_t start = from; start <= to; ++start) {
        if (const double score = Score(capture, tone, toneEnergy, start); score > bestScore) {
            best = start;
            bestScore = score;
        }
    }
    const double before = Score(capture, tone, toneEnergy, best - 1);
    const double after = Score(capture, tone, toneEnergy, best + 1);
    // Scores of 0.80, 0.90 and 0.86 give a bend of -0.14 and a fraction of 0.5 * -0.06 / -0.14,
    // about 0.21 frame later. A bend of zero or more has no peak to place, so the whole frame
    // stands.
    const double bend = before - 2.0 * bestScore + after;
    const double fraction = bend < 0.0 ? 0.5 * (before - after) / bend : 0.0;
    return {static_cast<double>(best) + fraction, bestScore};
}

std::string Milliseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", seconds * 1000.0);
    return text;
}

}  // namespace

LatencyCalibration::LatencyCalibration(platform::FrameLoop& loop, platform::Microphone& microphone,
                                       platform::KeyValueStore& preferences, platform::Log& log)
    : microphone_(microphone), preferences_(preferences), log_(log), routines_(loop) {}

// The engine is borrowed and must outlive this object's use of it.
void LatencyCalibration::AttachSound(platform::AudioEngine& engine) {
    engine_ = &engine;
    player_ = std::make_unique<platform::VoicePlayer>(engine);
}

bool LatencyCalibration::Start(Done done, std::string& error) {
    if (!engine_) {
        error = "there is no sound output";
        return false;
    }
    if (running_) {
        error = "a measurement is running";
        return false;
    }
    if (microphone_.IsRecording()) {
        error = "a take is being recorded";
        return false;
    }
    // A maximum below 1 means the device names no limit, so the output's rate is taken; a device
    // limited to 16000 on a 48000 output is captured at 16000.
    const int deviceMax = microphone_.DeviceFrequencies().max;
    const int rate =
        deviceMax < 1 ? engine_->SampleRate() : std::min(deviceMax, engine_->SampleRate());
    // 0.3 s of lead-in, 2.0 of tones, 0.45 of tail and 1.0 to spare make 3.75, rounded up to a
    // clip of 4 whole seconds.
    const double seconds = kLeadInSeconds + kTonesSeconds + kTailSeconds + 1.0;
    clip_ = microphone_.Start(static_cast<int>(std::ceil(seconds)), rate, error);
    if (!clip_)
        return false;
    std::string playError;
    if (!player_->SetTake(Tones(engine_->SampleRate()), playError)) {
        microphone_.End();
        error = "the tones cannot be played: " + playError;
        return false;
    }
    running_ = true;
    routines_.Start(kMeasure, Measure(std::move(done), rate));
    return true;
}

void LatencyCalibration::Reset() {
    preferences_.SetInt(kMeasuredKey, 0);
}

double LatencyCalibration::MeasuredExtra(const platform::KeyValueStore& preferences) {
    // The stored whole number is in microseconds: 12340 gives 0.01234 s.
    return preferences.GetIntOr(kMeasuredKey, 0) / 1e6;
}

// Tones calls this at the output's rate and Analyse at the capture's, so the pattern searched for
// lasts as long as the one played even when the rates differ.
std::vector<float> LatencyCalibration::Tone(int rate) {
    const auto frames = static_cast<std::size_t>(std::lround(kToneSeconds * rate));
    std::vector<float> tone(frames);
    // The length comes from the rounded frame count, so that sweep and window close on the frames
    // really made.
    const double seconds = static_cast<double>(frames) / rate;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        // A linear sweep: the phase of a frequency rising from low to high over the tone.
        const double phase = 2.0 * std::numbers::pi *
                             (kToneLowHz * t + 0.5 * (kToneHighHz - kToneLowHz) * t * t / seconds);
        // The window rises from 0 to 1 at the middle and falls back to 0, so the tone neither
        // starts nor ends with a click.
        const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * t / seconds);
        tone[i] = static_cast<float>(kToneLevel * window * std::sin(phase));
    }
    return tone;
}

std::shared_ptr<const platform::VoicePlayer::Take> LatencyCalibration::Tones(int rate) const {
    auto take = std::make_shared<platform::VoicePlayer::Take>();
    take->sampleRate = rate;
    const std::vector<float> tone = Tone(rate);
    // The buffer holds 2.3 s, and the last tone runs from 2.25 to 2.28 s, so the copies below stay
    // inside it. A changed start time must still let its tone end within kTonesSeconds.
    take->samples.assign(
        static_cast<std::size_t>(std::lround((kLeadInSeconds + kTonesSeconds) * rate)), 0.0f);
    for (int i = 0; i < kTones; ++i) {
        const auto at =
            static_cast<std::size_t>(std::lround((kLeadInSeconds + kToneStarts[i]) * rate));
        std::copy(tone.begin(), tone.end(),
                  take->samples.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return take;
}

platform::Routine LatencyCalibration::Measure(Done done, int rate) {
    const int outputRate = engine_->SampleRate();
    // This mixer frame is where the take's first sample plays; the due times below are counted
    // from it.
    const std::int64_t first = engine_->GetMixer().Clock() + engine_->StartLeadFrames();
    player_->StartAt(first);
    co_await platform::WaitUntil{[this] { return !player_->IsPlaying(); }};
    co_await platform::WaitSeconds{kTailSeconds};
    const std::int64_t captured = microphone_.WritePosition();
    microphone_.End();
    // Nothing below waits, so `done` already finds IsRunning false.
    running_ = false;

    Result result;
    std::vector<double> expected;
    // Without the capture's start time the loop does not run, and the count check below refuses
    // the measurement.
    const std::optional<double> captureStart = microphone_.CaptureTime(0);
    for (int i = 0; i < kTones && captureStart; ++i) {
        const std::int64_t frame =
            first + std::lround((kLeadInSeconds + kToneStarts[i]) * outputRate);
        const std::optional<double> atSpeaker = engine_->SpeakerTime(frame);
        // One tone without a speaker time is enough to refuse the whole measurement, as the count
        // then falls short.
        if (!atSpeaker)
            break;
        // Both times are seconds on one clock, so their difference times the capture rate is a
        // frame of the capture: a tone due 0.6 s after the capture began is expected at frame
        // 28800 at 48000 Hz.
        expected.push_back((*atSpeaker - *captureStart) * rate);
    }
    if (expected.size() != static_cast<std::size_t>(kTones)) {
        result.message =
            "The latency was not measured: the sound system did not tell when the tones played.";
    } else {
        std::vector<float> heard;
        heard.reserve(static_cast<std::size_t>(captured));
        // The clip hands out its samples in parts, but the correlation needs them in one unbroken
        // run.
        for (const std::span<const float> part : clip_->Parts(0, captured))
            heard.insert(heard.end(), part.begin(), part.end());
        result = Analyse(heard, rate, expected);
    }
    microphone_.ReleaseClip();
    clip_ = nullptr;
    if (result.trusted)
        preferences_.SetInt(kMeasuredKey, static_cast<int>(std::lround(result.extraSeconds * 1e6)));
    log_.Info("Latency measurement: " + result.message);
    // Called last, after a trusted figure is stored, so that the callback can already read it
    // through Measured.
    if (done)
        done(result);
}

LatencyCalibration::Result LatencyCalibration::Analyse(std::span<const float> capture, int rate,
                                                       std::span<const double> expectedFrames) {
    const std::vector<float> tone = Tone(rate);
    std::vector<double> offsets;
    // At 48000 Hz a tone expected at frame 28800 is searched for from 27840 (20 ms early) to 40800
    // (250 ms late). A match below kLeastMatch adds no offset, so a missed tone cannot pull the
    // figure.
    for (const double expected : expectedFrames) {
        const Match match =
            BestMatch(capture, tone, std::lround(expected + kEarliestSeconds * rate),
                      std::lround(expected + kLatestSeconds * rate));
        if (match.score >= kLeastMatch)
            offsets.push_back((match.frame - expected) / rate);
    }
    Result result;
    result.heard = static_cast<int>(offsets.size());
    // One tone of the six may be lost; with two missing the measurement is refused.
    if (result.heard < kLeastHeard) {
        result.message = "The latency was not measured: the microphone heard " +
                         std::to_string(result.heard) + " of the " + std::to_string(kTones) +
                         " tones. Turn the sound up, or bring the microphone nearer the "
                         "speaker, and try again.";
        return result;
    }
    std::sort(offsets.begin(), offsets.end());
    result.spreadSeconds = offsets.back() - offsets.front();
    // The median, so one stray tone does not move the figure as it would a mean; of six offsets it
    // is the fourth. It is filled in even when the spread is refused below, so callers must look
    // at `trusted` first.
    result.extraSeconds = offsets[offsets.size() / 2];
    if (result.spreadSeconds > kMostSpreadSeconds) {
        result.message = "The latency was not measured: the tones came back " +
                         Milliseconds(result.spreadSeconds) +
                         " apart, too far to trust. Try again somewhere quieter.";
        return result;
    }
    result.trusted = true;
    // Only the wording changes here: an offset of 0.3 ms is still trusted, and Measure stores it
    // as 300.
    if (std::abs(result.extraSeconds) < 0.0005) {
        result.message =
            "The microphone hears the speaker when the sound system says it does "
            "(within 0.5 ms). Takes are lined up with the measured figure.";
    } else {
        result.message =
            "The microphone hears the speaker " + Milliseconds(std::abs(result.extraSeconds)) +
            (result.extraSeconds < 0.0 ? " earlier" : " later") +
            " than the sound system reports. Takes are lined up with this from now on.";
    }
    return result;
}

}  // namespace recording
