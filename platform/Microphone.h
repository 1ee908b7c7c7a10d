#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/CaptureClip.h"
#include "platform/LiveTap.h"

namespace platform {

// The default input device and the one capture it runs at a time: a take, into a fixed-length
// clip, or listening without a take. What either hears also goes to the live tap.
class Microphone {
public:
    // The rates the device supports, in Hz; a maximum below 1 means any rate.
    struct FrequencyRange {
        int min = 0;
        int max = 0;
    };

    virtual ~Microphone() = default;

    virtual FrequencyRange DeviceFrequencies() const = 0;
    // Ends any capture still running, listening included (a take takes the device over), and
    // starts a non-looping one of `seconds` at `rate` Hz into a fresh clip, which stops filling
    // when it is full. The clip belongs to the microphone and lasts until the next Start or
    // ReleaseClip; the one before is freed first. Null,
    // with a message in `error`, when there is no microphone, its use is refused, or no clip of
    // that length can be made.
    virtual const CaptureClip* Start(int seconds, int rate, std::string& error) = 0;
    // True from an accepted Start until End or until the clip is full.
    virtual bool IsRecording() const = 0;
    // Frames captured into the latest clip; 0 before the first capture.
    virtual std::int64_t WritePosition() const = 0;
    // When frame `frame` of the latest clip entered the microphone, in seconds on the clock that
    // AudioEngine::SpeakerTime uses; nothing before the capture has delivered a frame.
    virtual std::optional<double> CaptureTime(std::int64_t frame) const = 0;
    // Ends the take's capture; the clip keeps what was captured. Nothing happens while none
    // runs; listening goes on.
    virtual void End() = 0;

    // Ends the take's capture and frees its clip, once what it holds has been read; the write
    // position is 0 after.
    virtual void ReleaseClip() = 0;

    // Starts hearing the device at `rate` Hz without a take, into the live tap only, until
    // StopListening or a take's Start; while listening already, listens on at that rate. False,
    // with a message in `error`, while a take is captured (its samples reach the tap anyway),
    // for a rate of 0 or less, and when Start would fail for want of a microphone.
    virtual bool Listen(int rate, std::string& error) = 0;
    virtual bool IsListening() const = 0;
    // Ends listening; a take goes on.
    virtual void StopListening() = 0;
    // What the microphone heard last, in takes and while listening; the main thread reads it
    // each time afresh, as the microphone may hand out another one after a change of input.
    virtual const LiveTap& Live() const = 0;
    // When frame `tapFrame` of the live tap entered the microphone, in seconds on the clock
    // that AudioEngine::SpeakerTime uses, for a frame of the capture running, listening or a
    // take; nothing for an earlier frame or before the capture's timing is known.
    virtual std::optional<double> LiveTime(std::int64_t tapFrame) const = 0;
};

}  // namespace platform
