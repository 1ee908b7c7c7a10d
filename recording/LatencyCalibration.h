#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/AudioEngine.h"
#include "platform/CaptureClip.h"
#include "platform/FrameLoop.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Microphone.h"
#include "platform/Routines.h"
#include "platform/VoicePlayer.h"

namespace recording {

// Measures how late the microphone hears the speaker: it plays a few short tones and records
// them, and compares when each came back with when the latencies the sound system reports say
// it would. What the reports leave out (a converter's delay, the air between speaker and
// microphone) is kept in the preferences under kMeasuredKey, and takes are lined up with it
// from then on; Reset goes back to the reported figures. A result whose tones were not heard,
// or came back too far apart to trust, is refused and changes nothing. Main thread only.
class LatencyCalibration {
public:
    struct Result {
        bool trusted = false;
        // How much later than reported the microphone hears the speaker; negative when earlier.
        double extraSeconds = 0.0;
        // Between the earliest and the latest tone heard.
        double spreadSeconds = 0.0;
        int heard = 0;
        // For the singer: what was measured, or why nothing was.
        std::string message;
    };
    using Done = std::function<void(const Result&)>;

    // Microseconds; absent or 0 is the reported figure.
    static constexpr const char* kMeasuredKey = "MeasuredLatencyMicroseconds";
    static constexpr int kTones = 6;
    static constexpr double kToneSeconds = 0.03;
    // When each tone starts. The gaps differ, so that no offset but the true one puts more
    // than one tone where another was due.
    static constexpr std::array<double, kTones> kToneStarts = {0.0, 0.37, 0.81, 1.16, 1.62, 1.95};
    static constexpr double kTonesSeconds = 2.0;
    // Silence before the first tone, for the capture to be running by then.
    static constexpr double kLeadInSeconds = 0.3;
    // How far from where it was due a tone is looked for.
    static constexpr double kEarliestSeconds = -0.02;
    static constexpr double kLatestSeconds = 0.25;
    // A tone counts as heard when its shape matches the capture this well (1 is exactly).
    static constexpr double kLeastMatch = 0.35;
    static constexpr int kLeastHeard = kTones - 1;
    static constexpr double kMostSpreadSeconds = 0.003;

    LatencyCalibration(platform::FrameLoop& loop, platform::Microphone& microphone,
                       platform::KeyValueStore& preferences, platform::Log& log);
    LatencyCalibration(const LatencyCalibration&) = delete;
    LatencyCalibration& operator=(const LatencyCalibration&) = delete;

    // The output the tones play on; nothing can be measured before.
    void AttachSound(platform::AudioEngine& engine);

    // Plays and records the tones; `done` gets the result once they are in. False, with the
    // reason in `error` and `done` never called, without sound, while a take is recorded, while
    // a measurement runs, or when the microphone cannot start.
    bool Start(Done done, std::string& error);
    bool IsRunning() const { return running_; }
    // Back to the latencies the sound system reports.
    void Reset();

    // What the microphone hears beyond the reported latencies, in seconds, as measured last.
    static double MeasuredExtra(const platform::KeyValueStore& preferences);
    double Measured() const { return MeasuredExtra(preferences_); }
    // One tone at `rate` Hz: a short rising sweep, whose match with a capture peaks sharply.
    static std::vector<float> Tone(int rate);
    // Finds each tone near the capture frame the reported latencies put it at, and judges the
    // offsets found; the result's message says what was found.
    static Result Analyse(std::span<const float> capture, int rate,
                          std::span<const double> expectedFrames);

private:
    platform::Routine Measure(Done done, int rate);
    std::shared_ptr<const platform::VoicePlayer::Take> Tones(int rate) const;

    platform::Microphone& microphone_;
    platform::KeyValueStore& preferences_;
    platform::Log& log_;
    platform::AudioEngine* engine_ = nullptr;
    std::unique_ptr<platform::VoicePlayer> player_;
    // The microphone's clip of the measurement running.
    const platform::CaptureClip* clip_ = nullptr;
    bool running_ = false;
    // Last, so that the routine ends before what it uses goes away.
    platform::Routines routines_;
};

}  // namespace recording
