#include "platform/RateConverter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// Kernel points per frame of the lower rate; between them the kernel is interpolated.
constexpr int kSteps = 512;
// The band kept, as a share of the lower rate's Nyquist frequency; the window's transition
// lies above it, so little of what the lower rate cannot hold folds back.
constexpr double kPass = 0.85;
// Input no output frame needs any more is let go of in pieces of at least this many frames.
constexpr std::int64_t kDropAtLeast = 4096;

double Sinc(double x) {
    if (x == 0.0)
        return 1.0;
    const double a = std::numbers::pi * x;
    return std::sin(a) / a;
}

// Blackman's window over -1..1.
double Window(double x) {
    return 0.42 + 0.5 * std::cos(std::numbers::pi * x) + 0.08 * std::cos(2 * std::numbers::pi * x);
}

}  // namespace

RateConverter::RateConverter(int fromRate, int toRate)
    : from_(std::max(fromRate, 1)),
      to_(std::max(toRate, 1)),
      scale_(std::max(1.0, static_cast<double>(from_) / to_)) {
    reach_ = static_cast<int>(std::ceil(kReach * scale_));
    table_.resize(kReach * kSteps + 2, 0.0f);
    for (int i = 0; i <= kReach * kSteps; ++i) {
        const double u = static_cast<double>(i) / kSteps;
        table_[static_cast<std::size_t>(i)] =
            static_cast<float>(kPass * Sinc(kPass * u) * Window(u / kReach));
    }
}

std::int64_t RateConverter::InputFor(std::int64_t outputFrames) const {
    if (outputFrames <= 0)
        return 0;
    if (from_ == to_)
        return outputFrames;
    const std::int64_t last = (outputFrames - 1) * from_ / to_;
    return last + reach_ + 1;
}

void RateConverter::Push(std::span<const float> frames) {
    input_.insert(input_.end(), frames.begin(), frames.end());
}

std::size_t RateConverter::Pull(std::span<float> out) {
    const std::int64_t pushed = first_ + static_cast<std::int64_t>(input_.size());
    std::size_t count = 0;
    while (count < out.size() && InputFor(made_ + 1) <= pushed)
        out[count++] = Frame(made_++);
    // The first input frame the next output frame reaches.
    const std::int64_t keep =
        from_ == to_ ? made_ : std::max<std::int64_t>(made_ * from_ / to_ - reach_ + 1, 0);
    const std::int64_t drop = std::min(keep, pushed) - first_;
    if (drop >= kDropAtLeast || (drop > 0 && drop == static_cast<std::int64_t>(input_.size()))) {
        input_.erase(input_.begin(), input_.begin() + drop);
        first_ += drop;
    }
    return count;
}

float RateConverter::Frame(std::int64_t frame) const {
    if (from_ == to_)
        return Input(frame);
    const std::int64_t place = frame * from_;
    const std::int64_t at = place / to_;
    const double fraction = static_cast<double>(place % to_) / to_;
    double sum = 0.0;
    for (std::int64_t k = at - reach_ + 1; k <= at + reach_; ++k)
        sum += Input(k) * Kernel(static_cast<double>(at - k) + fraction);
    return static_cast<float>(sum);
}

float RateConverter::Input(std::int64_t frame) const {
    return frame < first_ ? 0.0f : input_[static_cast<std::size_t>(frame - first_)];
}

float RateConverter::Kernel(double distance) const {
    const double u = std::fabs(distance) / scale_;
    if (u >= kReach)
        return 0.0f;
    const double place = u * kSteps;
    const auto i = static_cast<std::size_t>(place);
    const double part = place - static_cast<double>(i);
    return static_cast<float>((table_[i] + part * (table_[i + 1] - table_[i])) / scale_);
}

}  // namespace platform
