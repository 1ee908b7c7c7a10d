/*
 * Plays a MixRenderer's frames on a PulseAudio stream. Open drives the connection on the calling
 * thread until the stream stands ready but corked; Start then installs the callbacks and hands the
 * main loop to the writer thread, which keeps it until Stop has joined that thread. Server
 * requests, the eventfd that Rendered signals and the wakeup from Wake all lead to Update, which
 * uncorks when there is work and lets Write move frames. A dead stream or connection ends the
 * writer's loop through Lose.
 */
#include "platform/qt/PulseOutput.h"

#include <pulse/pulseaudio.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/FullScale.h"
#include "platform/qt/RealTimePriority.h"
#include "platform/qt/StreamTimeline.h"

namespace platform {

namespace {

// A float device would play a mix past full scale beyond what the speaker takes.
void ClipToFullScale(float* samples, std::size_t count) {
    // Counts samples, not frames: a stereo frame is two.
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = platform::ClipToFullScale(samples[i]);
}

// The latency asked of the server, its buffer and the sink's together, and the least it asks
// for at a time; the server makes its buffer half the latency and the request (11.25 ms). The
// buffer has to cover the stalls of the server's own main thread, which is not a real-time one:
// on a busy machine its requests reach the writer up to some 9 ms late.
constexpr double kLatencySeconds = 0.015;
constexpr double kRequestSeconds = 0.00375;
constexpr double kAnswerSeconds = 2.0;
constexpr std::size_t kFrameBytes = 2 * sizeof(float);

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Drops only our reference; an operation still running carries on. libpulse returns null when a
// request could not be made.
void Finish(pa_operation* operation) {
    if (operation != nullptr)
        pa_operation_unref(operation);
}

struct SinkLookup {
    int rate = 0;
    std::string description;
    bool done = false;
};

void OnSink(pa_context*, const pa_sink_info* info, int eol, void* data) {
    auto* sink = static_cast<SinkLookup*>(data);
    // The server calls once per sink found and once more to end the list, or with a negative eol
    // on failure. A failed lookup leaves the rate at 0, which OpenStream takes as no device.
    if (eol != 0 || info == nullptr) {
        sink->done = true;
        return;
    }
    sink->rate = static_cast<int>(info->sample_spec.rate);
    sink->description = info->description != nullptr ? info->description : info->name;
}

// Rounds to whole frames before scaling, so the size never splits a frame: 0.00375 s at 44100 Hz
// is 165.375, thus 165 frames or 1320 bytes.
std::uint32_t Bytes(double seconds, int rate) {
    return static_cast<std::uint32_t>(std::lround(seconds * rate)) * kFrameBytes;
}

}  // namespace

std::unique_ptr<AudioOutput> PulseOutput::Opened(std::string& report) {
    auto output = std::make_unique<PulseOutput>();
    if (!output->Open(report))
        return nullptr;
    return output;
}

PulseOutput::PulseOutput() = default;

PulseOutput::~PulseOutput() {
    // The writer has to be joined before Close frees the loop it runs on. The timeline's lambda
    // reads written_, which is declared after speaker_ and would be destroyed first, so the
    // timeline is reset here.
    Stop();
    Close();
    speaker_.reset();
}

bool PulseOutput::Open(std::string& report) {
    loop_ = pa_mainloop_new();
    context_ = pa_context_new(pa_mainloop_get_api(loop_), "karaoke");
    if (context_ == nullptr ||
        pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
        !RunUntil(
            [this] {
                const pa_context_state_t state = pa_context_get_state(context_);
                // A failed state ends the wait too, so a refused connection does not use up the
                // whole timeout; the state is therefore checked again afterwards.
                return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
            },
            kAnswerSeconds) ||
        pa_context_get_state(context_) != PA_CONTEXT_READY) {
        report = "no sound server answers";
        Close();
        return false;
    }
    if (!OpenStream(report)) {
        Close();
        return false;
    }
    // Non-blocking, so neither the thread that signals nor the writer that reads can get stuck on
    // it.
    renderedFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    speaker_ = std::make_unique<StreamTimeline>(PulseLatencyProbe::Direction::Playback,
                                                [this] { return written_.load(); });
    return true;
}

bool PulseOutput::OpenStream(std::string& report) {
    SinkLookup sink;
    pa_operation* lookup =
        pa_context_get_sink_info_by_name(context_, "@DEFAULT_SINK@", OnSink, &sink);
    const bool answered = lookup != nullptr && RunUntil([&] { return sink.done; }, kAnswerSeconds);
    // The callback writes into the local `sink`, so an answer arriving after this method returns
    // must be prevented.
    if (lookup != nullptr && pa_operation_get_state(lookup) == PA_OPERATION_RUNNING)
        pa_operation_cancel(lookup);
    Finish(lookup);
    if (!answered || sink.rate <= 0) {
        report = "no audio output device";
        return false;
    }
    rate_ = sink.rate;
    device_ = sink.description;

    const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, static_cast<std::uint32_t>(rate_), 2};
    pa_channel_map map;
    pa_channel_map_init_stereo(&map);
    stream_ = pa_stream_new(context_, "karaoke", &spec, &map);
    pa_buffer_attr asked{};
    // The value -1 leaves a field to the server; fragsize concerns record streams only.
    asked.maxlength = static_cast<std::uint32_t>(-1);
    asked.tlength = Bytes(kLatencySeconds, rate_);
    asked.prebuf = static_cast<std::uint32_t>(-1);
    asked.minreq = Bytes(kRequestSeconds, rate_);
    asked.fragsize = static_cast<std::uint32_t>(-1);
    // Corked until the writer thread runs; the server splits the latency asked for between its
    // buffer and the sink's.
    const auto flags =
        static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY);
    if (stream_ == nullptr ||
        pa_stream_connect_playback(stream_, nullptr, &asked, flags, nullptr, nullptr) < 0 ||
        !RunUntil(
            [this] {
                const pa_stream_state_t state = pa_stream_get_state(stream_);
                return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
            },
            kAnswerSeconds) ||
        pa_stream_get_state(stream_) != PA_STREAM_READY) {
        report = "output '" + device_ + "' did not open a stream";
        return false;
    }
    // The server may grant a different length from the one asked for, so it is read back.
    bufferFrames_ = static_cast<int>(pa_stream_get_buffer_attr(stream_)->tlength / kFrameBytes);
    return true;
}

std::string PulseOutput::Start(MixRenderer& renderer, std::function<void()> lost) {
    // Everything up to the thread's start happens while no other thread runs the loop, which has
    // no lock of its own. The renderer is kept by pointer and must outlive the writer.
    renderer_ = &renderer;
    onLost_ = std::move(lost);
    pa_stream_set_write_callback(
        stream_,
        [](pa_stream*, std::size_t bytes, void* data) {
            static_cast<PulseOutput*>(data)->OnWriteRequest(bytes);
        },
        this);
    pa_stream_set_underflow_callback(
        stream_,
        [](pa_stream*, void* data) {
            static_cast<PulseOutput*>(data)->underruns_.fetch_add(1, std::memory_order_relaxed);
        },
        this);
    pa_stream_set_state_callback(
        stream_,
        [](pa_stream* stream, void* data) {
            if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream)))
                static_cast<PulseOutput*>(data)->Lose();
        },
        this);
    pa_context_set_state_callback(
        context_,
        [](pa_context* context, void* data) {
            if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context)))
                static_cast<PulseOutput*>(data)->Lose();
        },
        this);
    renderedEvent_ = pa_mainloop_get_api(loop_)->io_new(
        pa_mainloop_get_api(loop_), renderedFd_, PA_IO_EVENT_INPUT,
        [](pa_mainloop_api*, pa_io_event*, int, pa_io_event_flags_t, void* data) {
            static_cast<PulseOutput*>(data)->OnRendered();
        },
        this);
    writer_ = std::thread([this] { Run(); });
    // Linux allows 15 characters at most here.
    pthread_setname_np(writer_.native_handle(), "audio writer");
    return RaiseToRealTime(writer_.native_handle());
}

void PulseOutput::Stop() {
    // Not joinable before Start or after an earlier Stop, so the destructor can call this again.
    // It must not be called from `lost`, which runs on the writer and would join itself.
    if (!writer_.joinable())
        return;
    // Set before the wakeup; the other way round, the writer could wake, see no stop and sleep
    // again.
    stopping_.store(true);
    pa_mainloop_wakeup(loop_);
    writer_.join();
}

void PulseOutput::Wake() {
    if (!lost_.load() && !stopping_.load())
        pa_mainloop_wakeup(loop_);
}

void PulseOutput::Rendered() {
    const std::uint64_t one = 1;
    // Fails only when the count is about to overflow, after which the writer wakes anyway.
    [[maybe_unused]] const ssize_t written = write(renderedFd_, &one, sizeof(one));
}

std::optional<double> PulseOutput::SpeakerTime(std::int64_t frame) const {
    return speaker_ ? speaker_->TimeOf(frame) : std::nullopt;
}

void PulseOutput::Run() {
    // Needed before the first wait: the server's first request may have come during Open, when no
    // write callback was set.
    Update();
    while (!stopping_.load() && !lost_.load()) {
        if (pa_mainloop_iterate(loop_, 1, nullptr) < 0) {
            Lose();
            break;
        }
        // Wake interrupts the poll without firing a callback, so the update has to happen here as
        // well.
        Update();
    }
}

void PulseOutput::OnRendered() {
    std::uint64_t count = 0;
    // Reading resets the counter to zero; otherwise the descriptor would stay readable and the
    // loop would spin. Several signals since the last read arrive as one.
    [[maybe_unused]] const ssize_t read = ::read(renderedFd_, &count, sizeof(count));
    Update();
}

void PulseOutput::OnWriteRequest(std::size_t bytes) {
    // Requests made while the buffer first fills say nothing about the period, so the first one
    // after it was full is measured, once: 180 frames at 48000 Hz give 3.75 ms.
    if (filled_ && PeriodMs() == 0.0)
        periodMs_.store(static_cast<double>(bytes / kFrameBytes) * 1000.0 / rate_);
    Update();
}

void PulseOutput::Update() {
    if (lost_.load() || stopping_.load())
        return;
    if (corked_ && !renderer_->Resting())
        Cork(false);
    if (!corked_)
        Write();
}

void PulseOutput::Write() {
    std::size_t wanted = pa_stream_writable_size(stream_);
    if (wanted == static_cast<std::size_t>(-1))
        return;
    int frames = std::min(static_cast<int>(wanted / kFrameBytes), renderer_->Available());
    while (frames > 0) {
        void* data = nullptr;
        std::size_t bytes = static_cast<std::size_t>(frames) * kFrameBytes;
        // The call may shrink `bytes` below what was asked, which is why the frames go out in a
        // loop.
        if (pa_stream_begin_write(stream_, &data, &bytes) < 0 || bytes < kFrameBytes)
            break;
        const int taken = renderer_->Take(static_cast<float*>(data),
                                          std::min(frames, static_cast<int>(bytes / kFrameBytes)));
        if (taken == 0) {
            // A begun write has to be either written or cancelled.
            pa_stream_cancel_write(stream_);
            break;
        }
        ClipToFullScale(static_cast<float*>(data), static_cast<std::size_t>(taken) * 2);
        pa_stream_write(stream_, data, static_cast<std::size_t>(taken) * kFrameBytes, nullptr, 0,
                        PA_SEEK_RELATIVE);
        written_.fetch_add(taken);
        frames -= taken;
    }
    wanted = pa_stream_writable_size(stream_);
    // Less than one frame of room means the buffer is full.
    if (wanted < kFrameBytes)
        filled_ = true;
    if (renderer_->Drained())
        Cork(true);
    else
        renderer_->Ask(written_.load() + renderer_->Available() +
                       static_cast<std::int64_t>(wanted / kFrameBytes));
}

void PulseOutput::Cork(bool cork) {
    Finish(pa_stream_cork(stream_, cork ? 1 : 0, nullptr, nullptr));
    // Switched without waiting for the server's answer, so the next Update already acts on the new
    // state.
    corked_ = cork;
    // While corked the stream holds frames that play at an unknown time once it resumes.
    if (cork) {
        speaker_->Pause(written_.load());
        // Pairs with the acquire in Rests: whoever sees the new count also sees the pause before
        // it.
        rests_.fetch_add(1, std::memory_order_release);
    } else {
        speaker_->Begin(rate_);
    }
}

void PulseOutput::Lose() {
    // A dying server can fail both the stream and the context; the exchange lets only the first
    // report through, so onLost_ runs once.
    if (stopping_.load() || lost_.exchange(true))
        return;
    speaker_->Pause(written_.load());
    if (onLost_)
        onLost_();
}

bool PulseOutput::RunUntil(const std::function<bool()>& done, double seconds) {
    const double deadline = Now() + seconds;
    while (!done()) {
        const double left = deadline - Now();
        // The timeout, in microseconds, is what remains until the deadline, so unrelated events
        // cannot prolong the wait.
        if (left <= 0.0 || pa_mainloop_prepare(loop_, static_cast<int>(left * 1e6)) < 0 ||
            pa_mainloop_poll(loop_) < 0 || pa_mainloop_dispatch(loop_) < 0)
            return false;
    }
    return true;
}

void PulseOutput::Close() {
    // Each part is checked and then cleared, so this also cleans up after a half-finished Open and
    // may run twice. Callbacks go first, because disconnecting changes the state and would
    // otherwise report a loss.
    if (stream_ != nullptr) {
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_set_write_callback(stream_, nullptr, nullptr);
        pa_stream_set_underflow_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
    }
    if (renderedEvent_ != nullptr) {
        pa_mainloop_get_api(loop_)->io_free(renderedEvent_);
        renderedEvent_ = nullptr;
    }
    if (renderedFd_ >= 0) {
        close(renderedFd_);
        renderedFd_ = -1;
    }
    if (context_ != nullptr) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }
    // Last, since the stream, the event and the context all use the loop.
    if (loop_ != nullptr) {
        pa_mainloop_free(loop_);
        loop_ = nullptr;
    }
}

}  // namespace platform
