#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// Converts a mono stream from one sample rate to another as it comes, band-limited (a
// windowed sinc, with the band above the lower rate's Nyquist frequency taken out). Output
// frame n is the input's sound at n / toRate seconds after the input's first frame, so the
// converted stream keeps its place in time to the sample: a take converted this way lines up
// with the music as one captured at the take's rate does. Before its first frame the input is
// silence. At equal rates the frames pass through unchanged.
class RateConverter {
public:
    // Input frames either side of an output frame that it is made from, counted at the lower
    // of the two rates.
    static constexpr int kReach = 24;

    // Rates of 1 Hz or more.
    RateConverter(int fromRate, int toRate);

    int FromRate() const { return from_; }
    int ToRate() const { return to_; }
    // Output frames made so far.
    std::int64_t Made() const { return made_; }
    // The input frames, from the first on, that the output frames up to `outputFrames` need.
    std::int64_t InputFor(std::int64_t outputFrames) const;

    // Takes the next frames of the input.
    void Push(std::span<const float> frames);
    // Makes the next output frames the input pushed so far allows, at most `out.size()`; the
    // number made.
    std::size_t Pull(std::span<float> out);

private:
    float Frame(std::int64_t frame) const;
    float Input(std::int64_t frame) const;
    float Kernel(double distance) const;

    int from_;
    int to_;
    // Input frames a kernel spans either side, and its scale: the input frames per frame of
    // the lower rate.
    int reach_;
    double scale_;
    std::vector<float> table_;
    // The input kept for the frames to come; frame first_ of the stream is at its start.
    std::vector<float> input_;
    std::int64_t first_ = 0;
    std::int64_t made_ = 0;
};

}  // namespace platform
