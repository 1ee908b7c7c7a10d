#include "platform/qt/QtAudioEngine.h"

#include <QMetaObject>
#include <QObject>

#include <pthread.h>

#include <chrono>
#include <cstdio>

#include "platform/qt/RealTimePriority.h"
#include "platform/qt/SilentClock.h"

namespace platform {

namespace {

constexpr int kFallbackSampleRate = 48000;
// Room for more than the server ever asks for at once, which is its whole buffer after a stall.
constexpr double kRingSeconds = 0.05;
// A real device asks for more within milliseconds; PulseAudio's null sink can take up to two
// seconds to pick up a new stream, which is not worth waiting for: the period is learnt later.
constexpr auto kFirstRequestWait = std::chrono::milliseconds(200);

std::string Format(const char* format, auto... args) {
    char text[256];
    std::snprintf(text, sizeof(text), format, args...);
    return text;
}

}  // namespace

QtAudioEngine::QtAudioEngine(Log& log, AudioOutput::Opener open)
    : log_(log), ownerContext_(new QObject) {
    std::string report;
    auto output = open(report);
    if (!output) {
        sampleRate_ = kFallbackSampleRate;
        log_.Warning("audio: " + report + "; playing silently on the wall clock");
        StartSilentClock();
        return;
    }
    output_ = std::move(output);
    sampleRate_ = output_->SampleRate();
    // Twice the stream's buffer of silence before resting: whatever the stream still holds when
    // it is corked is silence, so waking never replays the end of the last sound.
    renderer_ = std::make_unique<MixRenderer>(mixer_, static_cast<int>(kRingSeconds * sampleRate_),
                                              2 * output_->BufferFrames(),
                                              [output = output_.get()] { output->Rendered(); });
    mixer_.SetWakeHandler([this] {
        renderer_->Wake();
        output_->Wake();
    });
    rendering_ = std::thread([this] { renderer_->Run(); });
    pthread_setname_np(rendering_.native_handle(), "audio render");
    const std::string priority = RaiseToRealTime(rendering_.native_handle());
    output_->Start(*renderer_, [this] { OnLost(); });

    const auto waitUntil = std::chrono::steady_clock::now() + kFirstRequestWait;
    while (PeriodMs() == 0.0 && std::chrono::steady_clock::now() < waitUntil)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    grantedLatencyMs_ = 1000.0 * output_->BufferFrames() / sampleRate_;
    const std::string period =
        PeriodMs() > 0.0 ? Format("period %.1f ms", PeriodMs()) : "period not known yet";
    log_.Info(Format("audio: %d Hz float stereo on '%s'; granted %.1f ms, %s; %s", sampleRate_,
                     output_->DeviceName().c_str(), grantedLatencyMs_, period.c_str(),
                     priority.c_str()));
}

QtAudioEngine::~QtAudioEngine() {
    if (output_) {
        // The writer first, so that it no longer takes from the renderer nor stops it.
        output_->Stop();
        StopRendering();
        if (!silent_.load())
            log_.Info(Format("audio: closed after %d underruns; period %.1f ms", Underruns(),
                             PeriodMs()));
    }
    clock_.reset();
    output_.reset();
    // Drops a warning still queued for the owner's thread.
    delete ownerContext_;
}

double QtAudioEngine::PeriodMs() const {
    return output_ ? output_->PeriodMs() : 0.0;
}

int QtAudioEngine::Underruns() const {
    return output_ ? output_->Underruns() : 0;
}

int QtAudioEngine::Rests() const {
    return output_ ? output_->Rests() : 0;
}

void QtAudioEngine::OnLost() {
    StopRendering();
    StartSilentClock();
    QMetaObject::invokeMethod(ownerContext_, [this] {
        log_.Warning("audio: the sound server went away; playing silently on the wall clock");
    });
}

void QtAudioEngine::StopRendering() {
    if (!rendering_.joinable())
        return;
    renderer_->Stop();
    rendering_.join();
}

void QtAudioEngine::StartSilentClock() {
    clock_ = std::make_unique<SilentClock>(mixer_, sampleRate_);
    silent_.store(true, std::memory_order_release);
}

std::optional<double> QtAudioEngine::SpeakerTime(std::int64_t frame) const {
    // Frames the stream played before a rest or before it was lost keep the times it gave them.
    if (output_) {
        if (const auto time = output_->SpeakerTime(frame))
            return time;
    }
    if (silent_.load(std::memory_order_acquire))
        return clock_->TimeOf(frame);
    return std::nullopt;
}

}  // namespace platform
