#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/FrameLoop.h"
#include "platform/Microphone.h"
#include "platform/RateConverter.h"

namespace platform {

// A microphone fed from samples as the frame loop advances: each frame of a capture, a take or
// listening, adds the frames its duration covers at the capture rate, before the frame's other
// updates run. It hears silence, or the samples of a WAV file from the start of each capture
// and silence after; a capture at another rate than the file's hears the file converted to it,
// at its own pitch and length.
class HeadlessMicrophone : public Microphone {
public:
    // Hears silence and reports `frequencies` as the device's rates.
    explicit HeadlessMicrophone(FrameLoop& loop, FrequencyRange frequencies = {});
    HeadlessMicrophone(const HeadlessMicrophone&) = delete;
    HeadlessMicrophone& operator=(const HeadlessMicrophone&) = delete;
    ~HeadlessMicrophone() override;

    // Later captures hear the file, and the device reports its rate as the only one it
    // supports. False, with a message in `error`, when the file is no 16-bit PCM WAV; the
    // microphone then hears what it heard before.
    bool Hear(const std::filesystem::path& wavFile, std::string& error);
    // Later captures are refused with `reason`, as on a machine without a microphone or where
    // its use is denied; an empty reason accepts them again.
    void Refuse(std::string reason) { refusal_ = std::move(reason); }

    FrequencyRange DeviceFrequencies() const override { return frequencies_; }
    const CaptureClip* Start(int seconds, int rate, std::string& error) override;
    bool IsRecording() const override { return recording_; }
    std::int64_t WritePosition() const override { return clip_ ? clip_->WritePosition() : 0; }
    void End() override { recording_ = false; }
    void ReleaseClip() override;
    // On the frame loop's time: a capture hears from the loop's time at its start.
    std::optional<double> CaptureTime(std::int64_t frame) const override;
    bool Listen(int rate, std::string& error) override;
    bool IsListening() const override { return listening_; }
    void StopListening() override { listening_ = false; }
    const LiveTap& Live() const override { return tap_; }
    // On the frame loop's time, as CaptureTime.
    std::optional<double> LiveTime(std::int64_t tapFrame) const override;

private:
    // Frames due at `rate` after `elapsed_` seconds of the current capture.
    std::int64_t DueFrames(int rate) const;
    // The capture or listening at `rate` begins hearing the file from its start.
    void BeginHearing(int rate);
    // The next frames heard, at the rate hearing began at.
    void HearNext(std::span<float> out);
    void CaptureFor(double seconds);
    void ListenFor(double seconds);
    // A capture begins: its first frame is the tap's next, heard at the loop's time now.
    void BeginLive(int rate);

    FrameLoop& loop_;
    FrequencyRange frequencies_;
    std::vector<float> input_;
    int inputRate_ = 0;  // 0 while hearing silence
    std::optional<RateConverter> convert_;
    std::int64_t fed_ = 0;  // frames of the file, and silence after it, given to convert_
    std::string refusal_;
    std::unique_ptr<CaptureClip> clip_;
    bool recording_ = false;
    bool listening_ = false;
    int listenRate_ = 0;
    std::int64_t listened_ = 0;  // frames heard since listening began
    std::vector<float> heard_;   // a frame's worth of listening, kept from frame to frame
    LiveTap tap_;
    std::int64_t liveFrom_ = 0;  // the tap's frame the current capture began with
    double liveStartedAt_ = 0.0;
    double elapsed_ = 0.0;  // seconds of the current capture
    double startedAt_ = 0.0;
    UpdateHandle update_ = 0;
};

}  // namespace platform
