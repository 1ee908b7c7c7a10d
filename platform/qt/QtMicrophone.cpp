#include "platform/qt/QtMicrophone.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// Each read from the device takes at most this much, so the clip fills in small steps.
constexpr int kChunkMs = 20;

std::string DeviceName(const QAudioDevice& device) {
    return device.description().toStdString();
}

}  // namespace

QtMicrophone::QtMicrophone(Log& log) : log_(log) {
    ownerContext_ = new QObject;
    thread_ = std::make_unique<QThread>();
    thread_->setObjectName(QStringLiteral("microphone"));
    captureContext_ = new QObject;
    captureContext_->moveToThread(thread_.get());
    thread_->start();
}

QtMicrophone::~QtMicrophone() {
    End();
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
    End();
    auto clip = CaptureClip::Create(seconds, rate, error);
    if (!clip)
        return nullptr;
    // The clip is swapped in only while no capture thread work can see the old one.
    clip_ = std::move(clip);
    bool opened = false;
    QMetaObject::invokeMethod(
        captureContext_, [&] { opened = OpenOnCaptureThread(rate, error); },
        Qt::BlockingQueuedConnection);
    if (!opened)
        return nullptr;
    return clip_.get();
}

void QtMicrophone::End() {
    if (!thread_->isRunning())
        return;
    QMetaObject::invokeMethod(
        captureContext_, [this] { CloseOnCaptureThread(); }, Qt::BlockingQueuedConnection);
}

bool QtMicrophone::OpenOnCaptureThread(int rate, std::string& error) {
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
    chunk_.resize(static_cast<std::size_t>(format.bytesForDuration(kChunkMs * 1000)));

    source_ = new QAudioSource(device, format);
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
    QObject::connect(source_, &QAudioSource::stateChanged, captureContext_,
                     [this](QAudio::State state) { OnSourceState(state); });
    recording_.store(true, std::memory_order_release);
    return true;
}

void QtMicrophone::CloseOnCaptureThread() {
    recording_.store(false, std::memory_order_release);
    if (source_ == nullptr)
        return;
    QObject::disconnect(source_, nullptr, captureContext_, nullptr);
    if (input_ != nullptr)
        QObject::disconnect(input_, nullptr, captureContext_, nullptr);
    source_->stop();
    delete source_;
    source_ = nullptr;
    input_ = nullptr;
}

void QtMicrophone::Drain() {
    if (input_ == nullptr || !IsRecording())
        return;
    const std::size_t sampleBytes = floatSamples_ ? sizeof(float) : sizeof(std::int16_t);
    for (;;) {
        const auto space = clip_->Space();
        // Whole samples only, so that the stream never loses its alignment; the source, not its
        // unbuffered device, knows what is ready.
        const auto available =
            static_cast<std::size_t>(std::max<qint64>(source_->bytesAvailable(), 0));
        const std::size_t samples =
            std::min({chunk_.size(), space.size() * sampleBytes, available}) / sampleBytes;
        if (samples == 0 ||
            input_->read(chunk_.data(), static_cast<qint64>(samples * sampleBytes)) <
                static_cast<qint64>(samples * sampleBytes))
            break;
        for (std::size_t i = 0; i < samples; ++i)
            space[i] = SampleAt(i);
        clip_->Commit(static_cast<std::int64_t>(samples));
    }
    if (clip_->IsFull()) {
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

std::optional<double> QtMicrophone::CaptureTime(std::int64_t) const {
    return std::nullopt;
}

}  // namespace platform
