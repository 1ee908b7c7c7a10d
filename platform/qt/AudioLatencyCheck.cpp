// Plays a test tone through the audio engine and reports what the output granted: buffer
// latency, the stream latency the sound server reports, sample rate, underruns, and whether the
// silent clock stood in for a missing device. Then the tone falls silent for a while, to show
// the output rests, and sounds again, to show it wakes without running dry.
//
//   karaoke-audio-check [--seconds N] [--stall-ms N]
//
// --stall-ms blocks the audio thread that long once a second, to show underruns are counted.

#include <sys/resource.h>
#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string_view>
#include <thread>

#include "platform/Log.h"
#include "platform/qt/PulseLatencyProbe.h"
#include "platform/qt/PulseOutput.h"
#include "platform/qt/QtAudioEngine.h"

namespace {

// How long the output rests, and plays again after the wake; the longest wait for it to start
// resting or playing again, which a busy machine may delay.
constexpr double kRestSeconds = 0.5;
constexpr double kLongestWaitSeconds = 10.0;

class StderrLog : public platform::Log {
public:
    void Write(platform::LogLevel level, std::string_view message) override {
        const char* tag = level == platform::LogLevel::Info      ? "info"
                          : level == platform::LogLevel::Warning ? "warning"
                                                                 : "error";
        std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(message.size()), message.data());
    }
};

// A quiet 440 Hz sine, counting the frames it was asked for.
class Tone : public platform::AudioSource {
public:
    Tone(int sampleRate, int stallMs) : sampleRate_(sampleRate), stallMs_(stallMs) {}

    void Render(float* out, int frames) override {
        if (!sounding_.load(std::memory_order_relaxed)) {
            std::fill(out, out + 2 * frames, 0.0f);
            return;
        }
        const double step = 2.0 * std::numbers::pi * 440.0 / sampleRate_;
        for (int i = 0; i < frames; ++i) {
            const auto value = static_cast<float>(0.2 * std::sin(phase_));
            out[2 * i] = value;
            out[2 * i + 1] = value;
            phase_ += step;
            if (phase_ > 2.0 * std::numbers::pi)
                phase_ -= 2.0 * std::numbers::pi;
        }
        const std::int64_t before = frames_.fetch_add(frames, std::memory_order_relaxed);
        if (stallMs_ > 0 && before / sampleRate_ != (before + frames) / sampleRate_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(stallMs_));
        }
    }

    bool Sounding() const override { return sounding_.load(std::memory_order_relaxed); }
    void SetSounding(bool sounding) { sounding_.store(sounding, std::memory_order_relaxed); }

    std::int64_t Frames() const { return frames_.load(std::memory_order_relaxed); }

private:
    const int sampleRate_;
    const int stallMs_;
    double phase_ = 0.0;
    std::atomic<std::int64_t> frames_{0};
    std::atomic<bool> sounding_{true};
};

// Runs the event loop for `seconds`.
void RunFor(QCoreApplication& app, double seconds) {
    QTimer::singleShot(static_cast<int>(seconds * 1000), Qt::PreciseTimer, &app,
                       &QCoreApplication::quit);
    app.exec();
}

// Runs the event loop until `done` holds, for at most kLongestWaitSeconds.
template <typename Done>
void RunUntil(QCoreApplication& app, Done done) {
    constexpr double kStep = 0.02;
    for (double waited = 0.0; !done() && waited < kLongestWaitSeconds; waited += kStep)
        RunFor(app, kStep);
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// This process's share of one core over `seconds` of the event loop.
double CpuShare(QCoreApplication& app, double seconds) {
    const double before = CpuSeconds();
    RunFor(app, seconds);
    return 100.0 * (CpuSeconds() - before) / seconds;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    double seconds = 2.0;
    int stallMs = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--stall-ms") == 0 && i + 1 < argc) {
            stallMs = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--seconds N] [--stall-ms N]\n", argv[0]);
            return 2;
        }
    }

    StderrLog log;
    {
        platform::QtAudioEngine engine(log, platform::PulseOutput::Opened);
        Tone tone(engine.SampleRate(), stallMs);
        engine.GetMixer().Add(tone);

        const auto start = std::chrono::steady_clock::now();
        RunFor(app, seconds / 2);
        platform::PulseLatencyProbe probe(platform::PulseLatencyProbe::Direction::Playback);
        const auto server = probe.Read();
        const double playingCpu = CpuShare(app, seconds / 2);
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::int64_t played = tone.Frames();

        // Silent: the output rests once twice its buffer of silence has gone out.
        tone.SetSounding(false);
        RunUntil(app, [&] { return engine.Rests() > 0; });
        const double restingCpu = CpuShare(app, kRestSeconds);
        const int rests = engine.Rests();
        const std::int64_t atRest = tone.Frames();
        tone.SetSounding(true);
        const auto woken = std::chrono::steady_clock::now();
        engine.GetMixer().Wake();
        RunFor(app, kRestSeconds);
        RunUntil(app, [&] { return tone.Frames() > atRest; });
        const double afterWake = static_cast<double>(tone.Frames() - atRest) / engine.SampleRate();
        const double awake =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - woken).count();
        engine.GetMixer().Remove(tone);

        std::printf("granted latency: %.1f ms\n", engine.GrantedLatencyMs());
        if (server) {
            std::printf("server stream latency: %.1f ms (buffer %.1f ms + sink %.1f ms)\n",
                        (server->buffered + server->device) * 1000.0, server->buffered * 1000.0,
                        server->device * 1000.0);
        } else {
            std::printf("server stream latency: not reported\n");
        }
        std::printf("period: %.1f ms\n", engine.PeriodMs());
        std::printf("sample rate: %d\n", engine.SampleRate());
        std::printf("underruns: %d\n", engine.Underruns());
        std::printf("silent clock: %s\n", engine.UsingSilentClock() ? "yes" : "no");
        std::printf("rendered: %.2f s of audio in %.2f s\n",
                    static_cast<double>(played) / engine.SampleRate(), elapsed);
        std::printf("rests while silent: %d\n", rests);
        std::printf("cpu: %.1f %% of a core playing, %.1f %% resting\n", playingCpu, restingCpu);
        std::printf("rendered after wake: %.2f s of audio in %.2f s\n", afterWake, awake);
    }
    // Qt 6.4 tears down its PulseAudio connection at exit without holding the PulseAudio
    // main-loop lock, which aborts the process now and then. Everything of ours is closed by now,
    // so the exit skips that teardown.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(0);
}
