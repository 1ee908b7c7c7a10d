#pragma once

#include <memory>
#include <span>
#include <vector>

namespace pitch {

// The pitch of a voice every 10 ms, from mono samples at one rate, on aubio's detector. A hop
// whose window is too quiet (silence, a breath) or whose period the detector is not sure of
// (noise) gives a point without a pitch. Not for the audio thread: it allocates as it goes.
class PitchTracker {
public:
    static constexpr double kHopSeconds = 0.01;
    // Below this level (dB of full scale, over the analysis window) a hop has no pitch.
    static constexpr float kQuietestDb = -45.0f;
    // The detector's confidence, 0 to 1, a pitch needs: white noise stays below 0.2, a voice
    // is above 0.9 once its window is wholly in it.
    static constexpr float kLeastConfidence = 0.5f;

    // The voice's range: a pitch outside it is taken for none.
    static constexpr float kLowestHz = 50.0f;
    static constexpr float kHighestHz = 1500.0f;

    enum class Method { YinFast, YinFft, Yin };

    // One hop: its time, at the centre of the window it was measured over, in seconds from
    // the first sample fed, and its pitch as a MIDI note (fractional; 69 is 440 Hz), or 0
    // for none.
    struct Point {
        double seconds = 0.0;
        float note = 0.0f;
        bool Voiced() const { return note > 0.0f; }
    };

    explicit PitchTracker(int rate, Method method = Method::YinFast);
    ~PitchTracker();
    PitchTracker(const PitchTracker&) = delete;
    PitchTracker& operator=(const PitchTracker&) = delete;

    int Rate() const { return rate_; }
    int HopFrames() const { return hop_; }
    int WindowFrames() const { return window_; }
    // Measures the samples that follow those fed before, and appends a point for every hop
    // they complete.
    void Feed(std::span<const float> samples, std::vector<Point>& out);
    // Every point of a whole recording at `rate`.
    static std::vector<Point> Track(std::span<const float> samples, int rate,
                                    Method method = Method::YinFast);

private:
    struct Aubio;

    void MeasureHop(std::vector<Point>& out);

    int rate_;
    int hop_;
    int window_;
    std::unique_ptr<Aubio> aubio_;
    // The samples of the hop being filled, and of the whole window for its level.
    std::vector<float> pending_;
    std::vector<float> window_samples_;
    long long hops_ = 0;
};

}  // namespace pitch
