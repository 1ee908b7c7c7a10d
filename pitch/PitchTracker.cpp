#include "pitch/PitchTracker.h"

#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>

namespace pitch {

namespace {

// YIN looks for periods up to half its window: 32 ms hold two periods of 62.5 Hz, below the
// lowest voice, and a longer window would only draw the pitch later.
int WindowFor(int rate) {
    return 2 * static_cast<int>(std::lround(rate * 0.016));
}

const char* NameOf(PitchTracker::Method method) {
    switch (method) {
        case PitchTracker::Method::YinFft:
            return "yinfft";
        case PitchTracker::Method::YinFast:
            return "yinfast";
        case PitchTracker::Method::Yin:
            return "yin";
    }
    return "yinfft";
}

}  // namespace

struct PitchTracker::Aubio {
    aubio_pitch_t* pitch = nullptr;
    fvec_t* in = nullptr;
    fvec_t* out = nullptr;
    ~Aubio() {
        if (pitch != nullptr)
            del_aubio_pitch(pitch);
        if (in != nullptr)
            del_fvec(in);
        if (out != nullptr)
            del_fvec(out);
    }
};

PitchTracker::PitchTracker(int rate, Method method)
    : rate_(std::max(rate, 1000)),
      hop_(static_cast<int>(std::lround(rate_ * kHopSeconds))),
      window_(WindowFor(rate_)),
      aubio_(std::make_unique<Aubio>()),
      window_samples_(static_cast<std::size_t>(window_), 0.0f) {
    const auto window = static_cast<uint_t>(window_);
    const auto hop = static_cast<uint_t>(hop_);
    aubio_->pitch = new_aubio_pitch(NameOf(method), window, hop, static_cast<uint_t>(rate_));
    aubio_->in = new_fvec(hop);
    aubio_->out = new_fvec(1);
    aubio_pitch_set_unit(aubio_->pitch, "Hz");
    // The level gate is ours, over the whole window rather than the hop.
    aubio_pitch_set_silence(aubio_->pitch, -200.0f);
    pending_.reserve(static_cast<std::size_t>(hop_));
}

PitchTracker::~PitchTracker() = default;

void PitchTracker::Feed(std::span<const float> samples, std::vector<Point>& out) {
    for (float sample : samples) {
        pending_.push_back(sample);
        if (pending_.size() == static_cast<std::size_t>(hop_))
            MeasureHop(out);
    }
}

void PitchTracker::MeasureHop(std::vector<Point>& out) {
    // aubio gives no pitch for a hop of pure digital silence whatever its threshold; here the
    // window's level decides, so the hop it sees is never quite silent.
    std::transform(pending_.begin(), pending_.end(), aubio_->in->data,
                   [](float sample) { return sample + 1e-9f; });
    std::shift_left(window_samples_.begin(), window_samples_.end(), hop_);
    std::copy(pending_.begin(), pending_.end(), window_samples_.end() - hop_);
    pending_.clear();
    aubio_pitch_do(aubio_->pitch, aubio_->in, aubio_->out);
    ++hops_;

    double energy = 0.0;
    for (float sample : window_samples_)
        energy += static_cast<double>(sample) * sample;
    const double rms = std::sqrt(energy / window_);
    const bool loud = rms > 0.0 && 20.0 * std::log10(rms) >= kQuietestDb;
    const float hz = aubio_->out->data[0];
    // Over 1 the detector's sums have lost their footing (a window mostly silent).
    const float confidence = aubio_pitch_get_confidence(aubio_->pitch);
    const bool sure = confidence >= kLeastConfidence && confidence <= 1.05f;

    Point point;
    point.seconds = (static_cast<double>(hops_) * hop_ - window_ / 2.0) / rate_;
    if (loud && sure && hz >= kLowestHz && hz <= kHighestHz)
        point.note = 69.0f + 12.0f * std::log2(hz / 440.0f);
    out.push_back(point);
}

std::vector<PitchTracker::Point> PitchTracker::Track(std::span<const float> samples, int rate,
                                                     Method method) {
    PitchTracker tracker(rate, method);
    std::vector<Point> points;
    points.reserve(samples.size() / static_cast<std::size_t>(tracker.HopFrames()) + 1);
    tracker.Feed(samples, points);
    return points;
}

}  // namespace pitch
