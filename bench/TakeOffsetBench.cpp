// How well a take lines up with the song once the lead is taken off. On a PulseAudio server whose
// default input is the monitor of its default output (scripts/start-pulseaudio.sh), each take
// plays the first seconds of a song WAV through QtAudioEngine while QtMicrophone records,
// removes the lead SpeakerTime(song's first frame) - CaptureTime(0) from the take, and finds
// what offset remains between the take and the song by cross-correlation. It prints each
// take's offset and the worst against the aim, and first the peak memory of a 300-second take
// filled and written as a WAV file, against the bytes of its samples. Then the app's latency
// measurement runs on the same loopback, and what it finds beyond the reported latencies is
// compared with the takes' median offset, which is what it should find.
//
//   take_offset_bench [--takes N] [--seconds S] [--fail-above MS] [--measure-within MS] SONG.wav
//
// --fail-above makes the exit status 1 when the worst offset is larger (or a take failed);
// --measure-within when the measurement is refused or differs from the takes by more.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bench/SongMatch.h"
#include "platform/AudioSource.h"
#include "platform/CaptureClip.h"
#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/WavReader.h"
#include "platform/WavWriter.h"
#include "platform/qt/PulseOutput.h"
#include "platform/qt/QtAudioEngine.h"
#include "platform/qt/QtMicrophone.h"
#include "platform/storage/FileKeyValueStore.h"
#include "recording/LatencyCalibration.h"

namespace {

constexpr double kAimMs = 2.0;
constexpr int kLongTakeSeconds = 300;
// Offsets searched on either side of the lead.
constexpr double kSearchSeconds = 0.25;
// The capture runs this much longer than the song, for the lead and the search.
constexpr int kCaptureMarginSeconds = 2;

class StderrLog : public platform::Log {
public:
    void Write(platform::LogLevel level, std::string_view message) override {
        if (level != platform::LogLevel::Info)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    }
};

// Plays mono samples on both channels, noting the mixer frame its first sample falls on.
class SongSource : public platform::AudioSource {
public:
    SongSource(const platform::Mixer& mixer, std::span<const float> samples)
        : mixer_(mixer), samples_(samples) {}

    void Render(float* out, int frames) override {
        if (at_ == 0)
            firstFrame_.store(mixer_.Clock());
        for (int i = 0; i < frames; ++i, ++at_) {
            const float value = at_ < samples_.size() ? samples_[at_] : 0.0f;
            out[2 * i] = out[2 * i + 1] = value;
        }
        done_.store(at_ >= samples_.size());
    }
    bool Sounding() const override { return !done_.load(); }

    bool Done() const { return done_.load(); }
    std::int64_t FirstFrame() const { return firstFrame_.load(); }

private:
    const platform::Mixer& mixer_;
    std::span<const float> samples_;
    std::size_t at_ = 0;
    std::atomic<std::int64_t> firstFrame_{-1};
    std::atomic<bool> done_{false};
};

struct Options {
    int takes = 5;
    double seconds = 6.0;
    std::optional<double> failAboveMs;
    std::optional<double> measureWithinMs;
    std::string song;
};

[[noreturn]] void Usage(const char* message) {
    std::fprintf(stderr,
                 "take_offset_bench: %s\n"
                 "usage: take_offset_bench [--takes N] [--seconds S] [--fail-above MS] "
                 "[--measure-within MS] SONG.wav\n",
                 message);
    std::exit(2);
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--takes" || arg == "--seconds" || arg == "--fail-above" ||
            arg == "--measure-within") {
            if (i + 1 >= argc)
                Usage("option needs a value");
            const double value = std::atof(argv[++i]);
            if (!(value > 0.0))
                Usage("option needs a positive value");
            if (arg == "--takes")
                options.takes = static_cast<int>(value);
            else if (arg == "--seconds")
                options.seconds = value;
            else if (arg == "--fail-above")
                options.failAboveMs = value;
            else
                options.measureWithinMs = value;
        } else if (!arg.empty() && arg[0] == '-') {
            Usage("unknown option");
        } else if (options.song.empty()) {
            options.song = arg;
        } else {
            Usage("one song only");
        }
    }
    if (options.song.empty())
        Usage("no song given");
    return options;
}

// Runs the event loop until `done` or for at most `ms` milliseconds.
bool WaitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && !timer.hasExpired(ms)) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    return done();
}

// A line of /proc/self/status in kB, such as VmRSS or VmHWM.
long StatusKb(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':')
            return std::atol(line.c_str() + field.size() + 1);
    }
    return -1;
}

// Peak resident memory of a 300-second take at `rate` Hz, filled and written as a WAV file,
// against the bytes of its samples.
void PrintLongTakeMemory(int rate) {
    // Writing 5 to clear_refs starts the peak (VmHWM) again from what is resident now.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKb("VmRSS");
    std::string error;
    {
        auto clip = platform::CaptureClip::Create(kLongTakeSeconds, rate, error);
        if (!clip) {
            std::printf("300 s take: no clip (%s)\n", error.c_str());
            return;
        }
        // As a capture fills it: blocks of 20 ms, the room made ahead between them.
        const double step = 2.0 * std::numbers::pi * 440.0 / rate;
        std::int64_t at = 0;
        while (!clip->IsFull()) {
            clip->Grow();
            const auto space = clip->Space();
            const std::size_t block = std::min<std::size_t>(space.size(), rate / 50);
            for (std::size_t i = 0; i < block; ++i, ++at)
                space[i] = static_cast<float>(0.5 * std::sin(step * static_cast<double>(at)));
            clip->Commit(static_cast<std::int64_t>(block));
        }
        const auto file = std::filesystem::temp_directory_path() /
                          ("take_offset_bench_" + std::to_string(getpid()) + ".wav");
        platform::WavWriter writer(file, rate, 1);
        for (const auto part : clip->Parts(0, clip->WritePosition()))
            writer.Write(part);
        const bool written = writer.Finish();
        error = writer.Error();
        std::filesystem::remove(file);
        if (!written) {
            std::printf("300 s take: not written (%s)\n", error.c_str());
            return;
        }
    }
    const long peak = StatusKb("VmHWM");
    const double samplesMb =
        static_cast<double>(kLongTakeSeconds) * rate * sizeof(float) / (1024.0 * 1024.0);
    const double peakMb = static_cast<double>(peak - before) / 1024.0;
    std::printf(
        "300 s take at %d Hz, filled and written: peak memory %.1f MB, its float samples "
        "%.1f MB (%.2f times)\n",
        rate, peakMb, samplesMb, peakMb / samplesMb);
}

struct Take {
    double leadMs = 0.0;
    double offsetMs = 0.0;
    double correlation = 0.0;
};

// One take of the song through the output and the microphone; nothing, with a message, when it
// could not be made or measured.
std::optional<Take> RecordTake(platform::QtAudioEngine& engine, platform::QtMicrophone& mic,
                               std::span<const float> song, int rate) {
    std::string error;
    const int seconds = static_cast<int>(std::ceil(static_cast<double>(song.size()) / rate)) +
                        kCaptureMarginSeconds;
    const platform::CaptureClip* clip = mic.Start(seconds, rate, error);
    if (clip == nullptr) {
        std::printf("no take: %s\n", error.c_str());
        return std::nullopt;
    }
    // The song starts once the capture holds more than the search reaches before the lead.
    const auto before = static_cast<std::int64_t>(2 * kSearchSeconds * rate);
    if (!WaitFor([&] { return mic.WritePosition() > before; }, 5'000)) {
        std::printf("no take: the microphone delivered too little\n");
        return std::nullopt;
    }
    SongSource source(engine.GetMixer(), song);
    engine.GetMixer().Add(source);
    WaitFor([&] { return !mic.IsRecording(); }, (seconds + 5) * 1000);
    engine.GetMixer().Remove(source);
    mic.End();
    if (!source.Done()) {
        std::printf("no take: the song did not play through\n");
        return std::nullopt;
    }

    std::optional<double> speaker;
    std::optional<double> capture;
    WaitFor(
        [&] {
            speaker = engine.SpeakerTime(source.FirstFrame());
            capture = mic.CaptureTime(0);
            return speaker && capture;
        },
        2'000);
    if (!speaker || !capture) {
        std::printf("no take: %s\n", speaker ? "no capture time" : "no speaker time");
        return std::nullopt;
    }
    const double lead = *speaker - *capture;
    const auto leadFrames = static_cast<std::ptrdiff_t>(std::llround(lead * rate));
    const auto margin = static_cast<std::ptrdiff_t>(kSearchSeconds * rate);
    std::vector<float> heard;
    for (const auto part : clip->Parts(0, mic.WritePosition()))
        heard.insert(heard.end(), part.begin(), part.end());
    const std::span<const float> captured = heard;
    const std::ptrdiff_t from = leadFrames - margin;
    if (from < 0 || static_cast<std::size_t>(from + 2 * margin) + song.size() > captured.size()) {
        std::printf("no take: a lead of %.1f ms leaves too little of the capture\n", lead * 1000.0);
        return std::nullopt;
    }
    const SongMatch::Match match =
        SongMatch::Find(captured.subspan(static_cast<std::size_t>(from)), song, margin);
    return Take{lead * 1000.0, match.lagFrames * 1000.0 / rate, match.correlation};
}

// The app's latency measurement on the output and microphone: what it finds beyond the reported
// latencies, in ms; nothing, with a message, when it was refused.
std::optional<double> MeasureLatency(platform::QtAudioEngine& engine, platform::QtMicrophone& mic,
                                     platform::Log& log) {
    platform::FrameLoop loop;
    const auto file = std::filesystem::temp_directory_path() /
                      ("take_offset_bench_" + std::to_string(getpid()) + ".json");
    platform::FileKeyValueStore preferences(file, log);
    recording::LatencyCalibration calibration(loop, mic, preferences, log);
    calibration.AttachSound(engine);
    std::optional<recording::LatencyCalibration::Result> result;
    std::string error;
    if (!calibration.Start([&result](const auto& found) { result = found; }, error)) {
        std::printf("latency measurement: not started (%s)\n", error.c_str());
        return std::nullopt;
    }
    QElapsedTimer clock;
    clock.start();
    double ticked = 0.0;
    WaitFor(
        [&] {
            const double now = static_cast<double>(clock.nsecsElapsed()) / 1e9;
            loop.Tick(now - ticked);
            ticked = now;
            return result.has_value();
        },
        15'000);
    std::filesystem::remove(file);
    if (!result) {
        std::printf("latency measurement: no result within 15 s\n");
        return std::nullopt;
    }
    std::printf("latency measurement: %d tones heard, spread %.3f ms: %s\n", result->heard,
                result->spreadSeconds * 1000.0, result->message.c_str());
    if (!result->trusted)
        return std::nullopt;
    return result->extraSeconds * 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const Options options = ParseOptions(argc, argv);

    platform::WavReader::Sound sound;
    std::string error;
    if (!platform::WavReader::Read(options.song, sound, error)) {
        std::fprintf(stderr, "take_offset_bench: %s\n", error.c_str());
        return 1;
    }
    const auto frames = std::min(sound.samples.size(),
                                 static_cast<std::size_t>(options.seconds * sound.sampleRate));
    const std::span<const float> song(sound.samples.data(), frames);

    PrintLongTakeMemory(sound.sampleRate);

    StderrLog log;
    int status = 0;
    {
        platform::QtAudioEngine engine(log, platform::PulseOutput::Opened);
        platform::QtMicrophone mic(log);
        if (engine.UsingSilentClock() || engine.SampleRate() != sound.sampleRate) {
            std::fprintf(stderr, "take_offset_bench: the output %s; the song is at %d Hz\n",
                         engine.UsingSilentClock() ? "has no device" : "plays at another rate",
                         sound.sampleRate);
            std::fflush(stderr);
            std::_Exit(1);
        }
        std::printf("%.1f s of %s at %d Hz, %d takes\n",
                    static_cast<double>(frames) / sound.sampleRate,
                    std::filesystem::path(options.song).filename().c_str(), sound.sampleRate,
                    options.takes);
        double worst = 0.0;
        int failed = 0;
        std::vector<double> offsets;
        for (int i = 1; i <= options.takes; ++i) {
            const auto take = RecordTake(engine, mic, song, sound.sampleRate);
            if (!take) {
                ++failed;
                continue;
            }
            std::printf("take %d: lead %.2f ms, offset %+.3f ms (correlation %.3f)\n", i,
                        take->leadMs, take->offsetMs, take->correlation);
            worst = std::max(worst, std::abs(take->offsetMs));
            offsets.push_back(take->offsetMs);
        }
        std::printf("worst offset: %.3f ms over %d takes%s (aim: within %.0f ms)\n", worst,
                    options.takes - failed, failed > 0 ? ", some failed" : "", kAimMs);
        if (options.failAboveMs && (failed > 0 || worst > *options.failAboveMs))
            status = 1;

        const std::optional<double> measured = MeasureLatency(engine, mic, log);
        if (measured && !offsets.empty()) {
            std::sort(offsets.begin(), offsets.end());
            const double median = offsets[offsets.size() / 2];
            const double apart = std::abs(*measured - median);
            std::printf(
                "latency measurement: %+.3f ms beyond the reported latencies; the takes' median "
                "offset %+.3f ms: %.3f ms apart (aim: within 1 ms)\n",
                *measured, median, apart);
            if (options.measureWithinMs && apart > *options.measureWithinMs)
                status = 1;
        } else if (options.measureWithinMs) {
            status = 1;
        }
    }
    // Qt 6.4 tears down its PulseAudio connection at exit without holding the PulseAudio
    // main-loop lock, which aborts the process now and then; everything of ours is closed.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}
