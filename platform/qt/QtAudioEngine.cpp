#include "platform/qt/QtAudioEngine.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/qt/MixerDevice.h"
#include "platform/qt/SilentClock.h"
#include "platform/qt/StreamTimeline.h"

namespace platform {

namespace {

// Small enough to sing along to one's own voice, large enough for a desktop scheduler.
constexpr qint64 kRequestedBufferUs = 15'000;
constexpr int kFallbackSampleRate = 48000;
// The sink is written to by this thread rather than left to pull: Qt 6.4's PulseAudio sink
// pulls on a fixed 20 ms timer and only in whole 20 ms pieces, which a 15 ms buffer never has
// room for. Polling every 2 ms answers the server's few-millisecond requests in time.
constexpr int kPumpIntervalMs = 2;
// A real device asks for more within milliseconds; PulseAudio's null sink can take up to two
// seconds to pick up a new stream, which is not worth waiting for: the period is learnt later.
constexpr int kFirstRequestWaitMs = 200;
// Below the sound server's own threads, which PulseAudio runs at real-time priority 5 and up.
constexpr int kRealTimePriority = 4;

std::string Format(const char* format, auto... args) {
    char text[256];
    std::snprintf(text, sizeof(text), format, args...);
    return text;
}

// On a busy machine an ordinary thread wakes too late to refill a 15 ms buffer; real-time
// scheduling is taken when allowed (root, or a real-time limit such as the audio group's).
std::string RaiseToRealTime() {
    int priority = kRealTimePriority;
    rlimit limit{};
    if (geteuid() != 0 && getrlimit(RLIMIT_RTPRIO, &limit) == 0 &&
        limit.rlim_cur != RLIM_INFINITY) {
        priority = std::min<int>(priority, static_cast<int>(limit.rlim_cur));
    }
    sched_param param{};
    param.sched_priority = priority;
    if (priority <= 0 || pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) != 0) {
        return "normal priority (no real-time permission)";
    }
    return Format("real-time priority %d", priority);
}

}  // namespace

QtAudioEngine::QtAudioEngine(Log& log) : log_(log) {
    ownerContext_ = new QObject;
    thread_ = std::make_unique<QThread>();
    thread_->setObjectName(QStringLiteral("audio"));
    audioContext_ = new QObject;
    audioContext_->moveToThread(thread_.get());
    mixer_.SetWakeHandler(
        [this] { QMetaObject::invokeMethod(audioContext_, [this] { Resume(); }); });
    thread_->start();

    bool opened = false;
    std::string report;
    QMetaObject::invokeMethod(
        audioContext_, [&] { opened = OpenOnAudioThread(report); }, Qt::BlockingQueuedConnection);
    if (opened) {
        log_.Info("audio: " + report);
        return;
    }

    StopAudioThread();
    sampleRate_ = kFallbackSampleRate;
    log_.Warning("audio: " + report + "; playing silently on the wall clock");
    StartSilentClock();
}

QtAudioEngine::~QtAudioEngine() {
    if (thread_->isRunning()) {
        QMetaObject::invokeMethod(
            audioContext_, [this] { CloseOnAudioThread(); }, Qt::BlockingQueuedConnection);
        StopAudioThread();
        log_.Info(
            Format("audio: closed after %d underruns; period %.1f ms", Underruns(), PeriodMs()));
    }
    clock_.reset();
    speaker_.reset();
    delete audioContext_;
    // Drops a warning still queued for the owner's thread.
    delete ownerContext_;
}

bool QtAudioEngine::OpenOnAudioThread(std::string& report) {
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull()) {
        report = "no audio output device";
        return false;
    }
    const QByteArray name = output.description().toUtf8();

    QAudioFormat format = output.preferredFormat();
    if (format.sampleRate() <= 0)
        format.setSampleRate(kFallbackSampleRate);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Float);
    if (!output.isFormatSupported(format))
        format.setSampleFormat(QAudioFormat::Int16);
    if (!output.isFormatSupported(format)) {
        report = Format("output '%s' plays neither float nor 16-bit stereo at %d Hz",
                        name.constData(), format.sampleRate());
        return false;
    }
    bytesPerFrame_ = format.bytesPerFrame();
    sampleRate_ = format.sampleRate();
    const std::string priority = RaiseToRealTime();

    mix_ = new MixerDevice(mixer_, format);
    mix_->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    sink_ = new QAudioSink(output, format);
    const qsizetype requested = format.bytesForDuration(kRequestedBufferUs);
    sink_->setBufferSize(requested);
    output_ = sink_->start();
    if (output_ == nullptr || sink_->error() != QAudio::NoError) {
        const int error = sink_->error();
        CloseOnAudioThread();
        report = Format("output '%s' did not start (error %d)", name.constData(), error);
        return false;
    }
    // The sink may report from its backend's own thread; the state is handled on this one.
    QObject::connect(sink_, &QAudioSink::stateChanged, audioContext_,
                     [this](QAudio::State state) { OnSinkState(state); });

    const qsizetype granted = sink_->bufferSize();
    chunk_.resize(static_cast<std::size_t>(std::max<qsizetype>(granted, bytesPerFrame_)));
    // Twice the buffer of silence before resting: whatever the sink still holds when it is
    // suspended is silence, so waking never replays the end of the last sound.
    restAfterFrames_ = 2 * granted / bytesPerFrame_;
    // The mixer's clock counts the frames written, as the mix is rendered only for the sink.
    speaker_ = std::make_unique<StreamTimeline>(PulseLatencyProbe::Direction::Playback,
                                                [this] { return mixer_.Clock(); });
    speaker_->Begin(sampleRate_);
    TopUp();
    pump_ = new QTimer;
    pump_->setTimerType(Qt::PreciseTimer);
    QObject::connect(pump_, &QTimer::timeout, audioContext_, [this] { TopUp(); });
    pump_->start(kPumpIntervalMs);

    QEventLoop wait;
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, &wait, [&] {
        if (PeriodMs() > 0.0 || waited.hasExpired(kFirstRequestWaitMs))
            wait.quit();
    });
    poll.start(1);
    wait.exec();

    grantedLatencyMs_ = format.durationForBytes(static_cast<qint32>(granted)) / 1000.0;
    const std::string period =
        PeriodMs() > 0.0 ? Format("period %.1f ms", PeriodMs()) : "period not known yet";
    report = Format(
        "%d Hz %s stereo on '%s'; asked %.1f ms (%lld bytes), granted %.1f ms (%lld bytes), %s; "
        "%s",
        sampleRate_, format.sampleFormat() == QAudioFormat::Float ? "float" : "16-bit",
        name.constData(), kRequestedBufferUs / 1000.0, static_cast<long long>(requested),
        grantedLatencyMs_, static_cast<long long>(granted), period.c_str(), priority.c_str());
    return true;
}

void QtAudioEngine::TopUp() {
    if (output_ == nullptr)
        return;
    const qsizetype room = std::min<qsizetype>(sink_->bytesFree(), chunk_.size());
    const qsizetype bytes = room / bytesPerFrame_ * bytesPerFrame_;
    if (bytes <= 0)
        return;
    mix_->read(chunk_.data(), bytes);
    output_->write(chunk_.data(), bytes);
    if (!filled_) {
        filled_ = true;
    } else if (PeriodMs() == 0.0) {
        periodMs_.store(bytes * 1000.0 / bytesPerFrame_ / sampleRate_);
    }
    if (mixer_.TryRest(restAfterFrames_))
        Rest();
}

void QtAudioEngine::Rest() {
    // A suspended sink corks its stream, so neither this thread nor the sound server does any
    // work until something sounds again.
    pump_->stop();
    sink_->suspend();
    // What the sink still holds plays once it resumes, at a time nobody knows yet.
    speaker_->Pause(mixer_.Clock());
    resting_ = true;
    rests_.fetch_add(1, std::memory_order_relaxed);
}

void QtAudioEngine::Resume() {
    if (!resting_ || output_ == nullptr)
        return;
    resting_ = false;
    sink_->resume();
    speaker_->Begin(sampleRate_);
    TopUp();
    pump_->start(kPumpIntervalMs);
}

void QtAudioEngine::OnSinkState(QAudio::State state) {
    // Until the first write the sink is idle; after it, idle means it ran dry.
    if (state == QAudio::IdleState)
        underruns_.fetch_add(1, std::memory_order_relaxed);
    if (state != QAudio::StoppedState || output_ == nullptr)
        return;

    // Only the sink stops itself while connected: the sound server went away.
    const int error = sink_->error();
    pump_->stop();
    speaker_->Pause(mixer_.Clock());
    output_ = nullptr;  // the sink deleted it
    StartSilentClock();
    QMetaObject::invokeMethod(ownerContext_, [this, error] {
        log_.Warning(
            Format("audio: output stopped (error %d); playing silently on the wall clock", error));
    });
}

void QtAudioEngine::StartSilentClock() {
    clock_ = std::make_unique<SilentClock>(mixer_, sampleRate_);
    silent_.store(true);
}

void QtAudioEngine::CloseOnAudioThread() {
    delete pump_;
    pump_ = nullptr;
    if (sink_ != nullptr) {
        QObject::disconnect(sink_, nullptr, audioContext_, nullptr);
        sink_->stop();
        delete sink_;
        sink_ = nullptr;
        output_ = nullptr;
    }
    if (mix_ != nullptr) {
        mix_->close();
        delete mix_;
        mix_ = nullptr;
    }
}

void QtAudioEngine::StopAudioThread() {
    thread_->quit();
    thread_->wait();
}

std::optional<double> QtAudioEngine::SpeakerTime(std::int64_t frame) const {
    // Frames the sink played before a rest or before it was lost keep the times it gave them.
    if (speaker_) {
        if (const auto time = speaker_->TimeOf(frame))
            return time;
    }
    if (silent_.load())
        return clock_->TimeOf(frame);
    return std::nullopt;
}

}  // namespace platform
