#pragma once

#include <optional>

namespace platform {

// The latency the PulseAudio server reports for this process's playback stream: what is queued
// in the stream's buffer on the server, and the sink's own latency on top.
struct PulseStreamLatency {
    double bufferMs = 0.0;
    double sinkMs = 0.0;

    // Asks the server (as PULSE_SERVER or the session names it), waiting at most a second;
    // nothing when no server answers or this process plays no stream.
    static std::optional<PulseStreamLatency> Query();
};

}  // namespace platform
