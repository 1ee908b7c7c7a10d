/*
 * Finds this process's stream in the PulseAudio server's list and turns the server's figures into
 * one latency reading. Read connects when needed, sends its queries and drives the main loop by
 * hand through RunUntil. The callbacks run inside that loop on the caller's thread and fill
 * structs on the caller's stack, whose done flag ends the wait. A record stream on a newly seen
 * source costs one empty reading, while the sink it monitors is looked up. A query that is not
 * answered in time drops the connection and the remembered source with it.
 */
#include "platform/qt/PulseLatencyProbe.h"

#include <pulse/pulseaudio.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace platform {

namespace {

// Limits each wait, not a whole Read: connecting, the queries and each source lookup start a fresh
// one.
constexpr double kAnswerSeconds = 1.0;

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double Seconds(pa_usec_t usec) {
    return static_cast<double>(usec) / 1e6;
}

// This process's stream in the server's list of playback or record streams.
struct StreamSearch {
    std::string pid = std::to_string(getpid());
    double answered = 0.0;
    std::optional<PulseLatencyProbe::Reading> found;
    std::uint32_t device = PA_INVALID_INDEX;
    bool done = false;

    // Every entry of the list comes in one answer, so the first call marks its arrival.
    bool Take(const pa_proplist* properties, int eol) {
        if (answered == 0.0)
            answered = Now();
        // A failed listing ends here as well, so Read then sees an answer without a stream and
        // keeps the connection.
        if (eol != 0) {
            done = true;
            return false;
        }
        const char* pid = pa_proplist_gets(properties, PA_PROP_APPLICATION_PROCESS_ID);
        // The first stream with this process id wins; later matches are ignored.
        return pid != nullptr && this->pid == pid && !found;
    }
    void Found(pa_usec_t buffered, pa_usec_t latency, std::uint32_t index) {
        // The time stays 0 here; Read fills it in once it knows the round trip.
        found = PulseLatencyProbe::Reading{Seconds(buffered), Seconds(latency), 0.0};
        device = index;
    }
};

void OnSinkInput(pa_context*, const pa_sink_input_info* info, int eol, void* data) {
    auto* search = static_cast<StreamSearch*>(data);
    // A call without an entry is passed on as the end of the list, so Take does not touch
    // properties that are not there.
    if (search->Take(info ? info->proplist : nullptr, info ? eol : 1))
        search->Found(info->buffer_usec, info->sink_usec, info->sink);
}

void OnSourceOutput(pa_context*, const pa_source_output_info* info, int eol, void* data) {
    auto* search = static_cast<StreamSearch*>(data);
    if (search->Take(info ? info->proplist : nullptr, info ? eol : 1))
        search->Found(info->buffer_usec, info->source_usec, info->source);
}

struct SinkLatency {
    std::optional<double> seconds;
    bool done = false;
};

void OnSink(pa_context*, const pa_sink_info* info, int eol, void* data) {
    auto* sink = static_cast<SinkLatency*>(data);
    // The entry and the end of the answer come in separate calls. An error sets only done, which
    // leaves seconds empty and makes Read return nothing.
    if (eol == 0 && info != nullptr)
        sink->seconds = Seconds(info->latency);
    else
        sink->done = true;
}

struct SourceLookup {
    std::uint32_t monitorOf = PA_INVALID_INDEX;
    std::string master;
    bool done = false;
};

void OnSource(pa_context*, const pa_source_info* info, int eol, void* data) {
    auto* source = static_cast<SourceLookup*>(data);
    if (eol != 0 || info == nullptr) {
        source->done = true;
        return;
    }
    source->monitorOf = info->monitor_of_sink;
    // The name is copied because PulseAudio's info is valid only during the callback.
    if (const char* master = pa_proplist_gets(info->proplist, PA_PROP_DEVICE_MASTER_DEVICE))
        source->master = master;
}

}  // namespace

PulseLatencyProbe::PulseLatencyProbe(Direction direction) : direction_(direction) {}

PulseLatencyProbe::~PulseLatencyProbe() {
    Disconnect();
}

std::optional<PulseLatencyProbe::Reading> PulseLatencyProbe::Read() {
    if (context_ == nullptr && !Connect())
        return std::nullopt;
    StreamSearch stream;
    SinkLatency monitored;
    // Both questions go out together, so that the server answers them at nearly one moment.
    const double asked = Now();
    pa_operation* listing =
        direction_ == Direction::Playback
            ? pa_context_get_sink_input_info_list(context_, OnSinkInput, &stream)
            : pa_context_get_source_output_info_list(context_, OnSourceOutput, &stream);
    pa_operation* sink = nullptr;
    if (monitoredSink_ != PA_INVALID_INDEX)
        sink = pa_context_get_sink_info_by_index(context_, monitoredSink_, OnSink, &monitored);
    // Both waits share one deadline: if the list takes 0.7 s, the sink has 0.3 s left.
    const bool answered = listing != nullptr && RunUntil(stream.done, asked + kAnswerSeconds) &&
                          (sink == nullptr || RunUntil(monitored.done, asked + kAnswerSeconds));
    // The callbacks write to the locals above, so both operations must be finished before any
    // return below.
    Finish(listing);
    Finish(sink);
    if (!answered) {
        // A server that does not answer in time is asked again on a fresh connection.
        Disconnect();
        return std::nullopt;
    }
    if (!stream.found)
        return std::nullopt;
    // The sink query, if one was sent, was about the former source's sink, so its answer must not
    // be combined with this stream. The next Read asks about the right one.
    if (direction_ == Direction::Record && stream.device != source_) {
        source_ = stream.device;
        monitoredSink_ = MonitoredSink(source_);
        return std::nullopt;
    }
    Reading reading = *stream.found;
    // Asked at 10.000 and answered at 10.004 gives 10.002.
    reading.at = (asked + stream.answered) / 2.0;
    // The operation is already released; its pointer only tells whether the sink was asked. With a
    // reported source latency of 0 and a sink latency of 0.05 s, device becomes -0.05.
    if (sink != nullptr) {
        if (!monitored.seconds)
            return std::nullopt;
        // A monitor hears a frame when its sink plays it, the sink's latency after the monitor
        // got it. PulseAudio counts that as a negative latency of the monitor, but reports
        // the source's latency no lower than 0.
        reading.device -= *monitored.seconds;
    }
    return reading;
}

std::uint32_t PulseLatencyProbe::MonitoredSink(std::uint32_t source) {
    SourceLookup lookup;
    if (!Ask(pa_context_get_source_info_by_index(context_, source, OnSource, &lookup), lookup.done))
        return PA_INVALID_INDEX;
    // A monitor names its sink directly. With neither a sink nor a master the source is a
    // microphone, and the invalid index returned says so.
    if (lookup.monitorOf != PA_INVALID_INDEX || lookup.master.empty())
        return lookup.monitorOf;
    // A source remapped from a monitor hears what the monitor hears.
    SourceLookup master;
    if (!Ask(pa_context_get_source_info_by_name(context_, lookup.master.c_str(), OnSource, &master),
             master.done))
        return PA_INVALID_INDEX;
    return master.monitorOf;
}

// The done flag must be the one the operation's callback sets. A null operation fails at once,
// without waiting.
bool PulseLatencyProbe::Ask(pa_operation* operation, const bool& done) {
    const bool answered = operation != nullptr && RunUntil(done, Now() + kAnswerSeconds);
    Finish(operation);
    return answered;
}

void PulseLatencyProbe::Finish(pa_operation* operation) {
    if (operation == nullptr)
        return;
    // Cancelling keeps the callback from running later on a struct that is gone. The reference is
    // dropped in either case.
    if (pa_operation_get_state(operation) == PA_OPERATION_RUNNING)
        pa_operation_cancel(operation);
    pa_operation_unref(operation);
}

bool PulseLatencyProbe::Connect() {
    loop_ = pa_mainloop_new();
    context_ = pa_context_new(pa_mainloop_get_api(loop_), "karaoke latency probe");
    bool ready = false;
    // The flag keeps the client library from starting a server when none is running.
    if (context_ != nullptr &&
        pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        pa_context_set_state_callback(
            context_,
            [](pa_context* context, void* data) {
                const pa_context_state_t state = pa_context_get_state(context);
                // The flag means the attempt is settled, for better or worse; the state check
                // further down tells which.
                if (state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state))
                    *static_cast<bool*>(data) = true;
            },
            &ready);
        RunUntil(ready, Now() + kAnswerSeconds);
        // The callback holds the address of the local flag, so it has to go before this method
        // returns.
        pa_context_set_state_callback(context_, nullptr, nullptr);
    }
    if (context_ == nullptr || pa_context_get_state(context_) != PA_CONTEXT_READY) {
        Disconnect();
        return false;
    }
    return true;
}

// Also cleans up after a half-finished Connect. The context goes first because it runs on the
// loop's API.
void PulseLatencyProbe::Disconnect() {
    if (context_ != nullptr) {
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }
    if (loop_ != nullptr) {
        pa_mainloop_free(loop_);
        loop_ = nullptr;
    }
    // Indexes belong to one server's session, so a new connection has to look the source up again.
    source_ = PA_INVALID_INDEX;
    monitoredSink_ = PA_INVALID_INDEX;
}

bool PulseLatencyProbe::RunUntil(const bool& done, double deadline) {
    while (!done) {
        const double left = deadline - Now();
        if (left <= 0.0 || !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)))
            return false;
        // The poll timeout is in microseconds, so 0.25 s left becomes 250000. One pass may handle
        // unrelated events, hence the loop around it.
        if (pa_mainloop_prepare(loop_, static_cast<int>(left * 1e6)) < 0 ||
            pa_mainloop_poll(loop_) < 0 || pa_mainloop_dispatch(loop_) < 0)
            return false;
    }
    return true;
}

}  // namespace platform
