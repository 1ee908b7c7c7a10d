#pragma once

#include <cstdint>
#include <optional>

struct pa_context;
struct pa_mainloop;
struct pa_operation;

namespace platform {

// A connection of its own to the PulseAudio server (as PULSE_SERVER or the session names it)
// that asks for the latency of this process's playback or record stream. Use it on one thread.
class PulseLatencyProbe {
public:
    enum class Direction { Playback, Record };

    // The server's answer, in seconds. For playback: how long the frame written last takes to
    // reach the speaker is `buffered` (queued in the stream) + `device` (the sink's own delay).
    // For record: the frame about to be read entered the microphone `buffered` + `device` ago;
    // `device` is below 0 for a sink's monitor, which hears a frame before the sink plays it.
    struct Reading {
        double buffered = 0.0;
        double device = 0.0;
        // When the server answered, on std::chrono::steady_clock: the middle of the round trip.
        double at = 0.0;
    };

    explicit PulseLatencyProbe(Direction direction);
    ~PulseLatencyProbe();
    PulseLatencyProbe(const PulseLatencyProbe&) = delete;
    PulseLatencyProbe& operator=(const PulseLatencyProbe&) = delete;

    // Asks now, connecting first if need be; nothing when no server answers within a second or
    // this process has no such stream.
    std::optional<Reading> Read();

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;  // PulseAudio's PA_INVALID_INDEX

    bool Connect();
    void Disconnect();
    // Runs the server connection until `done` or the deadline (steady_clock seconds).
    bool RunUntil(const bool& done, double deadline);
    // Waits for the answer to `operation`, which sets `done`; false when none came in time.
    bool Ask(pa_operation* operation, const bool& done);
    static void Finish(pa_operation* operation);
    // The sink whose monitor the record source hears, directly or remapped; none for a
    // microphone.
    std::uint32_t MonitoredSink(std::uint32_t source);

    Direction direction_;
    pa_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    // The record stream's source, and the sink it monitors (PA_INVALID_INDEX: none).
    std::uint32_t source_ = kNone;
    std::uint32_t monitoredSink_ = kNone;
};

}  // namespace platform
