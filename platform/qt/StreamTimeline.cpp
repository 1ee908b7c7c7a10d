#include "platform/qt/StreamTimeline.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

namespace platform {

namespace {

// A fresh stream is read often until the window is full, then often enough that the window
// spans well under a second, over which the clocks' drift is negligible.
constexpr double kQuickSeconds = 0.01;
constexpr double kSteadySeconds = 0.05;
// The most a device's clock is taken to run fast or slow against the steady clock.
constexpr double kMostDrift = 0.01;
constexpr double kRetrySeconds = 1.0;
constexpr double kIdleSeconds = 0.25;

}  // namespace

StreamTimeline::StreamTimeline(PulseLatencyProbe::Direction direction,
                               std::function<std::int64_t()> frames)
    : direction_(direction),
      frames_(std::move(frames)),
      probe_(direction),
      thread_([this] { Run(); }) {}

StreamTimeline::~StreamTimeline() {
    {
        std::lock_guard lock(mutex_);
        stopping_.store(true);
    }
    wake_.notify_all();
    thread_.join();
}

void StreamTimeline::Begin(int rate) {
    rate_.store(rate);
    // The new run first: a reader that sees the limit lifted sees the run it belongs to.
    run_.fetch_add(1);
    limit_.store(std::numeric_limits<std::int64_t>::max());
    following_.store(true);
    // Not under the lock, so the caller never waits: a wake that comes just before the
    // timeline sleeps is taken at its next idle look.
    wake_.notify_one();
}

void StreamTimeline::Hold() {
    following_.store(false);
}

void StreamTimeline::Pause(std::int64_t from) {
    limit_.store(from);
    following_.store(false);
}

void StreamTimeline::Forget() {
    following_.store(false);
    run_.fetch_add(1);
}

std::optional<double> StreamTimeline::TimeOf(std::int64_t frame) const {
    // The limit before the run, the reverse of Begin's order.
    if (frame >= limit_.load())
        return std::nullopt;
    const Mapping mapping = Published();
    if (mapping.run == 0 || mapping.run != run_.load() || mapping.rate <= 0)
        return std::nullopt;
    const Anchor& latest = mapping.latest;
    double perFrame = 1.0 / mapping.rate;
    // Anchors under a second apart tell the clocks' difference too roughly to follow it; one
    // off by a percent or more has seen the stream slip, not drift.
    const std::int64_t span = latest.frame - mapping.first.frame;
    if (span >= mapping.rate) {
        const double measured = (latest.time - mapping.first.time) / static_cast<double>(span);
        if (std::abs(measured * mapping.rate - 1.0) < kMostDrift)
            perFrame = measured;
    }
    // On the line through both anchors; at the nominal rate, from the nearer one.
    const Anchor& nearest = frame < latest.frame - span / 2 ? mapping.first : latest;
    return nearest.time + static_cast<double>(frame - nearest.frame) * perFrame;
}

void StreamTimeline::Run() {
    std::uint64_t run = 0;
    std::array<double, kWindow> origins{};
    std::size_t taken = 0;
    std::size_t missed = 0;  // readings failed in a row
    Anchor first;
    while (!stopping_.load()) {
        if (!following_.load()) {
            WaitFor(kIdleSeconds, run_.load());
            continue;
        }
        if (run_.load() != run) {
            run = run_.load();
            taken = 0;
            missed = 0;
        }
        const int rate = rate_.load();
        double origin = 0.0;
        std::int64_t frames = 0;
        if (Sample(run, rate, origin, frames)) {
            origins[taken % kWindow] = origin;
            ++taken;
            const double combined = Combine(origins, std::min(taken, kWindow));
            const Anchor latest{frames, combined + static_cast<double>(frames) / rate};
            // The first anchor is the first full window's, read within a fraction of a second.
            if (taken <= kWindow)
                first = latest;
            Publish({run, rate, first, latest});
            missed = 0;
        } else {
            ++missed;
        }
        // A server that gives no readings is asked again only now and then.
        WaitFor(missed >= kWindow ? kRetrySeconds
                : taken < kWindow ? kQuickSeconds
                                  : kSteadySeconds,
                run);
    }
}

bool StreamTimeline::Sample(std::uint64_t run, int rate, double& origin, std::int64_t& frames) {
    const std::int64_t before = frames_();
    const auto reading = probe_.Read();
    const std::int64_t after = frames_();
    // Frames that moved while the server answered, or a stream that paused, fit no reading.
    if (!reading || before == 0 || before != after || rate <= 0 || run_.load() != run ||
        !following_.load())
        return false;
    const double latency = reading->buffered + reading->device;
    const double handed = static_cast<double>(before) / rate;
    // Playback: the frames queued ahead of `before` reach the speaker `latency` after now.
    // Record: the frames queued after `before` left the microphone up to `latency` ago.
    origin = direction_ == PulseLatencyProbe::Direction::Playback ? reading->at + latency - handed
                                                                  : reading->at - latency - handed;
    frames = before;
    return true;
}

double StreamTimeline::Combine(std::array<double, kWindow> origins, std::size_t count) const {
    const auto end = origins.begin() + static_cast<std::ptrdiff_t>(count);
    // Samples that came but wait unread in the process are not counted yet, so a record reading
    // can only be late: the earliest is the truest. A playback reading is off only when a write
    // crossed the question, which is rare: the median passes over it.
    if (direction_ == PulseLatencyProbe::Direction::Record)
        return *std::min_element(origins.begin(), end);
    const auto middle = origins.begin() + static_cast<std::ptrdiff_t>(count / 2);
    std::nth_element(origins.begin(), middle, end);
    return *middle;
}

void StreamTimeline::Publish(const Mapping& mapping) {
    const std::uint32_t sequence = sequence_.load(std::memory_order_relaxed);
    sequence_.store(sequence + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    publishedRun_.store(mapping.run, std::memory_order_relaxed);
    publishedRate_.store(mapping.rate, std::memory_order_relaxed);
    publishedFirstFrame_.store(mapping.first.frame, std::memory_order_relaxed);
    publishedFirstTime_.store(mapping.first.time, std::memory_order_relaxed);
    publishedLatestFrame_.store(mapping.latest.frame, std::memory_order_relaxed);
    publishedLatestTime_.store(mapping.latest.time, std::memory_order_relaxed);
    sequence_.store(sequence + 2, std::memory_order_release);
}

StreamTimeline::Mapping StreamTimeline::Published() const {
    for (;;) {
        const std::uint32_t sequence = sequence_.load(std::memory_order_acquire);
        const Mapping mapping{publishedRun_.load(std::memory_order_relaxed),
                              publishedRate_.load(std::memory_order_relaxed),
                              {publishedFirstFrame_.load(std::memory_order_relaxed),
                               publishedFirstTime_.load(std::memory_order_relaxed)},
                              {publishedLatestFrame_.load(std::memory_order_relaxed),
                               publishedLatestTime_.load(std::memory_order_relaxed)}};
        std::atomic_thread_fence(std::memory_order_acquire);
        if (sequence % 2 == 0 && sequence_.load(std::memory_order_relaxed) == sequence)
            return mapping;
    }
}

void StreamTimeline::WaitFor(double seconds, std::uint64_t run) {
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, std::chrono::duration<double>(seconds),
                   [&] { return stopping_.load() || run_.load() != run; });
}

}  // namespace platform
