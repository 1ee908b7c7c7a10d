#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/qt/PulseLatencyProbe.h"

namespace platform {

// When each frame of this process's playback or record stream meets the device (reaches the
// speaker, or entered the microphone), in seconds on std::chrono::steady_clock. A thread of its
// own asks the sound server for the stream's latency and sets it against the frames the stream
// has been handed (or has given) at that moment. The readings of the stream's first moments
// give one anchor, the recent ones another; frames lie on the line through both, so that the
// device's clock may run a little fast or slow against the steady clock and early frames keep
// their times. Any thread may ask, none waits.
class StreamTimeline {
public:
    // `frames` counts, from the stream's start, the frames written to it (playback) or read
    // from it (record); it is called on the timeline's thread and must not wait.
    StreamTimeline(PulseLatencyProbe::Direction direction, std::function<std::int64_t()> frames);
    ~StreamTimeline();
    StreamTimeline(const StreamTimeline&) = delete;
    StreamTimeline& operator=(const StreamTimeline&) = delete;

    // A stream at `rate` Hz starts, or resumes after a pause that moved its frames against the
    // device: what was known is forgotten until fresh readings come.
    void Begin(int rate);
    // The stream stops for good: the timeline keeps what it knew.
    void Hold();
    // The stream pauses for an unknown time from frame `from` on: the frames before it keep
    // their times, the later ones have none until the next Begin.
    void Pause(std::int64_t from);
    // The stream is gone: nothing is known until the next Begin.
    void Forget();

    // When frame `frame` meets the device; nothing until a reading of the current stream came.
    std::optional<double> TimeOf(std::int64_t frame) const;

private:
    // Frame `frame` meets the device at `time`.
    struct Anchor {
        std::int64_t frame = 0;
        double time = 0.0;
    };
    struct Mapping {
        std::uint64_t run = 0;
        int rate = 0;
        Anchor first;
        Anchor latest;
    };

    static constexpr std::size_t kWindow = 15;

    void Run();
    // One reading of the latency against the frame count, as the time frame 0 met the device at
    // the nominal rate, and the frames counted; false when none could be taken.
    bool Sample(std::uint64_t run, int rate, double& origin, std::int64_t& frames);
    // The origin the first `count` readings' origins make.
    double Combine(std::array<double, kWindow> origins, std::size_t count) const;
    void Publish(const Mapping& mapping);
    Mapping Published() const;
    // Sleeps that long, or until the timeline is stopped or a new run begins.
    void WaitFor(double seconds, std::uint64_t run);

    const PulseLatencyProbe::Direction direction_;
    const std::function<std::int64_t()> frames_;
    PulseLatencyProbe probe_;

    // Each Begin or Forget starts a new run; readings count only within the run they began in.
    std::atomic<std::uint64_t> run_{0};
    std::atomic<int> rate_{0};
    std::atomic<bool> following_{false};
    // Frames from this one on have no time, after a pause.
    std::atomic<std::int64_t> limit_{std::numeric_limits<std::int64_t>::max()};
    // The published mapping, under a sequence count that is odd while it is being written.
    std::atomic<std::uint32_t> sequence_{0};
    std::atomic<std::uint64_t> publishedRun_{0};
    std::atomic<int> publishedRate_{0};
    std::atomic<std::int64_t> publishedFirstFrame_{0};
    std::atomic<double> publishedFirstTime_{0.0};
    std::atomic<std::int64_t> publishedLatestFrame_{0};
    std::atomic<double> publishedLatestTime_{0.0};

    std::mutex mutex_;
    std::condition_variable wake_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace platform
