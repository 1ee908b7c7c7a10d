#include "platform/qt/QtMicrophone.h"

#include <future>

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>

#include "platform/qt/StreamTimeline.h"

namespace platform {

namespace {

// Each read from the device takes at most this much, so the clip fills in small steps.
constexpr int kChunkMs = 20;
// Qt's source tells of new samples only every few tens of milliseconds; polling this often
// keeps what waits unread short, so that the frames read tell when the latest one came.
constexpr int kPollMs = 2;
// How often the owner's thread makes the take's room ahead: well within the seconds it keeps.
constexpr int kGrowMs = 100;

std::string DeviceName(const QAudioDevice& device) {
    return device.description().toStdString();
}

}  // namespace

QtMicrophone::QtMicrophone(Log& log)
    : log_(log),
      timeline_(std::make_unique<StreamTimeline>(PulseLatencyProbe::Direction::Record,
                                                 [this] { return taken_.load(); })) {
    ownerContext_ = new QObject;
    grow_ = std::make_unique<QTimer>();
    grow_->setInterval(kGrowMs);
    QObject::connect(grow_.get(), &QTimer::timeout, ownerContext_, [this] {
        if (!IsRecording()) {
            grow_->stop();
            return;
        }
        if (!clip_->Grow())
            log_.Warning("microphone: no memory for more of the take; it ends here");
    });
    thread_ = std::make_unique<QThread>();
    thread_->setObjectName(QStringLiteral("microphone"));
    captureContext_ = new QObject;
    captureContext_->moveToThread(thread_.get());
    thread_->start();
}

QtMicrophone::~QtMicrophone() {
    Close();
    thread_->quit();
    thread_->wait();
    delete captureContext_;
    // Drops a warning still queued for the owner's thread.
    delete ownerContext_;
}

Microphone::FrequencyRange QtMicrophone::DeviceFrequencies() const {
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        return {};
    // PulseAudio offers every rate it can resample to, up to 384 kHz; above the device's own
    // rate that only makes a take larger, so the own rate is the highest one reported.
    const int own = device.preferredFormat().sampleRate();
    const int highest = device.maximumSampleRate();
    return {device.minimumSampleRate(), own > 0 ? std::min(own, highest) : highest};
}

const CaptureClip* QtMicrophone::Start(int seconds, int rate, std::string& error) {
    Close();
    // The old clip goes before the new one is made, and only while no capture thread work can
    // see it.
    clip_.reset();
    timeline_->Forget();
    clip_ = CaptureClip::Create(seconds, rate, error);
    if (!clip_)
        return nullptr;
    bool opened = false;
    RunOnCaptureThread([&] { opened = OpenOnCaptureThread(rate, Capture::Take, error); });
    if (!opened)
        return nullptr;
    grow_->start();
    return clip_.get();
}

bool QtMicrophone::Listen(int rate, std::string& error) {
    if (IsRecording()) {
        error = "a take is being recorded; what it hears reaches the live tap";
        return false;
    }
    if (rate < 1) {
        error = "cannot listen at " + std::to_string(rate) + " Hz";
        return false;
    }
    Close();
    bool opened = false;
    RunOnCaptureThread([&] { opened = OpenOnCaptureThread(rate, Capture::Listening, error); });
    return opened;
}

void QtMicrophone::End() {
    Close(Capture::Take);
}

void QtMicrophone::ReleaseClip() {
    Close(Capture::Take);
    grow_->stop();
    clip_.reset();
}

void QtMicrophone::StopListening() {
    Close(Capture::Listening);
}

void QtMicrophone::Close(std::optional<Capture> kind) {
    if (!thread_->isRunning())
        return;
    RunOnCaptureThread([this, kind] {
        // A take whose clip is full has ended already and waits only for its close.
        const bool listening = IsListening();
        if (!kind || (*kind == Capture::Listening) == listening)
            CloseOnCaptureThread();
    });
}

void QtMicrophone::RunOnCaptureThread(const std::function<void()>& work) {
    // Waits on a standard promise rather than a blocking queued call, so that the hand-over both
    // ways is one the standard library (and so a thread checker) sees.
    std::promise<void> done;
    QMetaObject::invokeMethod(captureContext_, [&] {
        work();
        done.set_value();
    });
    done.get_future().wait();
}

bool QtMicrophone::OpenOnCaptureThread(int rate, Capture kind, std::string& error) {
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) {
        error = "no microphone: the system has no audio input device";
        return false;
    }
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Float);
    if (!device.isFormatSupported(format))
        format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        error = "microphone '" + DeviceName(device) +
                "' records neither float nor 16-bit mono at " + std::to_string(rate) + " Hz";
        return false;
    }
    floatSamples_ = format.sampleFormat() == QAudioFormat::Float;
    pending_ = 0;
    chunk_.resize(static_cast<std::size_t>(format.bytesForDuration(kChunkMs * 1000)));

    heard_.resize(kind == Capture::Listening ? chunk_.size() / sizeof(std::int16_t) : 0);

    source_ = new QAudioSource(device, format);
    taken_.store(0);
    input_ = source_->start();
    if (input_ == nullptr || source_->error() != QAudio::NoError) {
        const int code = source_->error();
        CloseOnCaptureThread();
        error = "microphone '" + DeviceName(device) + "' did not start (error " +
                std::to_string(code) + (code == QAudio::OpenError ? ", refused or busy)" : ")");
        return false;
    }
    // The source may report from its backend's own thread; both are handled on this one.
    QObject::connect(input_, &QIODevice::readyRead, captureContext_, [this] { Drain(); });
    poll_ = new QTimer;
    poll_->setTimerType(Qt::PreciseTimer);
    QObject::connect(poll_, &QTimer::timeout, captureContext_, [this] { Drain(); });
    poll_->start(kPollMs);
    QObject::connect(source_, &QAudioSource::stateChanged, captureContext_,
                     [this](QAudio::State state) { OnSourceState(state); });
    tap_.Begin(rate);
    liveFrom_.store(tap_.Written(), std::memory_order_release);
    timedListening_.store(kind == Capture::Listening, std::memory_order_release);
    timeline_->Begin(rate);
    if (kind == Capture::Listening) {
        listening_.store(true, std::memory_order_release);
        return true;
    }
    recording_.store(true, std::memory_order_release);
    return true;
}

void QtMicrophone::CloseOnCaptureThread() {
    recording_.store(false, std::memory_order_release);
    listening_.store(false, std::memory_order_release);
    timeline_->Hold();
    delete poll_;
    poll_ = nullptr;
    // Qt's source runs queued events while it stops, among them a close the full clip asked
    // for: that one finds nothing left to close.
    QAudioSource* source = std::exchange(source_, nullptr);
    QIODevice* input = std::exchange(input_, nullptr);
    if (source == nullptr)
        return;
    QObject::disconnect(source, nullptr, captureContext_, nullptr);
    if (input != nullptr)
        QObject::disconnect(input, nullptr, captureContext_, nullptr);
    source->stop();
    delete source;
}

void QtMicrophone::Drain() {
    const bool listening = IsListening();
    if (input_ == nullptr || !(listening || IsRecording()))
        return;
    const std::size_t sampleBytes = floatSamples_ ? sizeof(float) : sizeof(std::int16_t);
    for (;;) {
        const std::span<float> space = listening ? std::span<float>(heard_) : clip_->Space();
        // Until the owner's thread makes more room, what comes waits in the source's buffer.
        if (space.empty())
            break;
        // Qt's source may hand out part of a sample: what is left over waits at the chunk's
        // start for the rest, so that the stream never loses its alignment or a byte.
        const std::size_t room = std::min(chunk_.size(), space.size() * sampleBytes) - pending_;
        const qint64 got = input_->read(chunk_.data() + pending_, static_cast<qint64>(room));
        if (got <= 0)
            break;
        const std::size_t bytes = pending_ + static_cast<std::size_t>(got);
        const std::size_t samples = bytes / sampleBytes;
        for (std::size_t i = 0; i < samples; ++i)
            space[i] = SampleAt(i);
        pending_ = bytes - samples * sampleBytes;
        std::memmove(chunk_.data(), chunk_.data() + samples * sampleBytes, pending_);
        tap_.Write(space.first(samples));
        taken_.fetch_add(static_cast<std::int64_t>(samples));
        if (listening)
            continue;
        clip_->Commit(static_cast<std::int64_t>(samples));
        if (samples == space.size() && clip_->IsFull())
            break;
    }
    if (!listening && clip_->IsFull()) {
        // The device goes on delivering what the clip has no room for.
        timeline_->Hold();
        // The source is not deleted from within its own signal; the close comes next.
        recording_.store(false, std::memory_order_release);
        QMetaObject::invokeMethod(
            captureContext_, [this] { CloseOnCaptureThread(); }, Qt::QueuedConnection);
    }
}

float QtMicrophone::SampleAt(std::size_t i) const {
    if (floatSamples_) {
        float value;
        std::memcpy(&value, chunk_.data() + i * sizeof(value), sizeof(value));
        return value;
    }
    std::int16_t value;
    std::memcpy(&value, chunk_.data() + i * sizeof(value), sizeof(value));
    // The inverse of the take writer's scale, so 16-bit input reaches the take file unchanged.
    return static_cast<float>(value) / 32767.0f;
}

void QtMicrophone::OnSourceState(QAudio::State state) {
    if (state != QAudio::StoppedState || source_ == nullptr)
        return;
    // Only the source stops itself while open: the device or the sound server went away.
    const int code = source_->error();
    CloseOnCaptureThread();
    QMetaObject::invokeMethod(ownerContext_, [this, code] {
        log_.Warning("microphone: capture stopped (error " + std::to_string(code) + ")");
    });
}

std::optional<double> QtMicrophone::CaptureTime(std::int64_t frame) const {
    if (WritePosition() == 0 || timedListening_.load(std::memory_order_acquire))
        return std::nullopt;
    return timeline_->TimeOf(frame);
}

std::optional<double> QtMicrophone::LiveTime(std::int64_t tapFrame) const {
    const std::int64_t from = liveFrom_.load(std::memory_order_acquire);
    if (tap_.Rate() == 0 || tapFrame < from)
        return std::nullopt;
    return timeline_->TimeOf(tapFrame - from);
}

}  // namespace platform
