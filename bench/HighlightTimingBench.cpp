// When the sung words light up on screen against when their sound is heard. While the app plays
// a song whose every syllable falls on a claves stroke after silence (bench/highlight_timing.sh
// makes it and starts the app), this program watches the lyric label's pixels in the X server's
// own framebuffer (Xvfb -fbdir), so a change counts at the moment the frame reached the screen,
// and records the output through the microphone on a PulseAudio server whose default input is the
// monitor of its default output, with the time each captured frame entered it. Each stroke's
// onset is matched with the nearest change of the label's highlighted pixels; it prints each
// syllable's offset (screen minus sound) and the median and the worst against the aims.
//
//   highlight_timing_bench FRAMEBUFFER LABEL WINDOW SECONDS
//
// LABEL and WINDOW: rectangles on the screen, each as X Y WIDTH HEIGHT. The window's changes
// tell how often it draws a frame.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/CaptureClip.h"
#include "platform/Log.h"
#include "platform/qt/QtMicrophone.h"

namespace {

constexpr double kAimMedianMs = 8.0;
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kRate = 48000;
// A stroke begins where the capture rises above this after at least kQuietSeconds below it.
constexpr float kOnsetLevel = 0.02f;
constexpr double kQuietSeconds = 0.15;
// Changes of the label closer together than this are one frame reaching the screen.
constexpr double kOneChangeSeconds = 0.008;
// A change this far from a stroke or farther belongs to none.
constexpr double kFarthestSeconds = 0.25;

class StderrLog : public platform::Log {
public:
    void Write(platform::LogLevel level, std::string_view message) override {
        if (level != platform::LogLevel::Info)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    }
};

double SteadyNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The screen of an Xvfb started with -fbdir: an XWD image, header in big-endian words, pixels
// of 32 bits in the server's order (blue, green, red, unused on this machine).
class Framebuffer {
public:
    explicit Framebuffer(const char* path) {
        const int fd = open(path, O_RDONLY);
        struct stat st {};
        if (fd < 0 || fstat(fd, &st) != 0)
            return;
        size_ = static_cast<std::size_t>(st.st_size);
        void* mapped = mmap(nullptr, size_, PROT_READ, MAP_SHARED, fd, 0);
        close(fd);
        if (mapped == MAP_FAILED)
            return;
        base_ = static_cast<const std::uint8_t*>(mapped);
        const auto word = [&](int at) {
            std::uint32_t value = 0;
            std::memcpy(&value, base_ + 4 * at, 4);
            return ntohl(value);
        };
        const std::uint32_t headerSize = word(0);
        const std::uint32_t bitsPerPixel = word(11);
        stride_ = word(12);
        width_ = static_cast<int>(word(4));
        height_ = static_cast<int>(word(5));
        pixels_ = base_ + headerSize + 12 * word(19);
        if (bitsPerPixel != 32)
            base_ = nullptr;
    }
    bool Open() const { return base_ != nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Pixels of the rectangle in a colour of their own (words lit in the theme's highlight),
    // not white, grey or the card's dark.
    int Highlighted(int x0, int y0, int w, int h) const {
        int count = 0;
        for (int y = y0; y < y0 + h; ++y) {
            const std::uint8_t* row = pixels_ + static_cast<std::size_t>(y) * stride_ + 4 * x0;
            for (int x = 0; x < w; ++x, row += 4) {
                const int b = row[0], g = row[1], r = row[2];
                const int top = std::max({r, g, b});
                if (top > 90 && top - std::min({r, g, b}) > 40)
                    ++count;
            }
        }
        return count;
    }

    // A digest of every fourth row and eighth column of the rectangle, which changes with
    // nearly any frame the window draws.
    std::uint64_t Digest(int x0, int y0, int w, int h) const {
        std::uint64_t digest = 1469598103934665603ULL;
        for (int y = y0; y < y0 + h; y += 4) {
            const std::uint8_t* row = pixels_ + static_cast<std::size_t>(y) * stride_ + 4 * x0;
            for (int x = 0; x < w; x += 8) {
                std::uint32_t pixel = 0;
                std::memcpy(&pixel, row + 4 * x, 4);
                digest = (digest ^ pixel) * 1099511628211ULL;
            }
        }
        return digest;
    }

private:
    const std::uint8_t* base_ = nullptr;
    const std::uint8_t* pixels_ = nullptr;
    std::size_t size_ = 0;
    std::size_t stride_ = 0;
    int width_ = 0;
    int height_ = 0;
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// What the screen showed when: the moments the label's highlighted pixels changed and those the
// window changed at all, each the first poll that saw it.
struct Watched {
    std::vector<double> label;
    std::vector<double> window;
};

Watched Watch(const Framebuffer& screen, Rect label, Rect window, double seconds) {
    Watched watched;
    const double end = SteadyNow() + seconds;
    int lit = screen.Highlighted(label.x, label.y, label.w, label.h);
    std::uint64_t digest = screen.Digest(window.x, window.y, window.w, window.h);
    double litChange = 0.0;
    double windowChange = 0.0;
    for (double now = SteadyNow(); now < end; now = SteadyNow()) {
        const int count = screen.Highlighted(label.x, label.y, label.w, label.h);
        if (count != lit) {
            if (now - litChange > kOneChangeSeconds)
                watched.label.push_back(now);
            litChange = now;
            lit = count;
        }
        const std::uint64_t seen = screen.Digest(window.x, window.y, window.w, window.h);
        if (seen != digest) {
            if (now - windowChange > kOneChangeSeconds)
                watched.window.push_back(now);
            windowChange = now;
            digest = seen;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    return watched;
}

// Capture frames where a stroke begins.
std::vector<std::int64_t> Onsets(std::span<const float> samples) {
    std::vector<std::int64_t> onsets;
    const auto quiet = static_cast<std::int64_t>(kQuietSeconds * kRate);
    std::int64_t below = quiet;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(samples[i]) < kOnsetLevel) {
            ++below;
            continue;
        }
        if (below >= quiet)
            onsets.push_back(static_cast<std::int64_t>(i));
        below = 0;
    }
    return onsets;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 11) {
        std::fprintf(stderr,
                     "usage: highlight_timing_bench FRAMEBUFFER LABEL_X Y W H WINDOW_X Y W H "
                     "SECONDS\n");
        return 2;
    }
    const Framebuffer screen(argv[1]);
    const auto rect = [&](int at) {
        return Rect{std::atoi(argv[at]), std::atoi(argv[at + 1]), std::atoi(argv[at + 2]),
                    std::atoi(argv[at + 3])};
    };
    const Rect label = rect(2);
    const Rect window = rect(6);
    const double seconds = std::atof(argv[10]);
    const auto onScreen = [&](const Rect& r) {
        return r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= screen.Width() &&
               r.y + r.h <= screen.Height();
    };
    if (!screen.Open() || !onScreen(label) || !onScreen(window) || !(seconds > 0.0)) {
        std::fprintf(stderr, "highlight_timing_bench: no framebuffer, or a rectangle is off it\n");
        return 1;
    }
    StderrLog log;
    int status = 0;
    {
        platform::QtMicrophone mic(log);
        std::string error;
        const platform::CaptureClip* clip =
            mic.Start(static_cast<int>(std::ceil(seconds)) + 2, kRate, error);
        if (clip == nullptr) {
            std::fprintf(stderr, "highlight_timing_bench: no capture: %s\n", error.c_str());
            std::fflush(stderr);
            std::_Exit(1);
        }
        std::atomic<bool> watched{false};
        Watched seen;
        std::thread watcher([&] {
            seen = Watch(screen, label, window, seconds);
            watched.store(true);
        });
        std::printf("watching\n");
        std::fflush(stdout);
        while (!watched.load()) {
            QCoreApplication::processEvents();
            QThread::msleep(2);
        }
        watcher.join();
        const std::int64_t captured = mic.WritePosition();
        std::optional<double> start;
        QElapsedTimer timer;
        timer.start();
        while (!(start = mic.CaptureTime(0)) && !timer.hasExpired(2000)) {
            QCoreApplication::processEvents();
            QThread::msleep(2);
        }
        mic.End();
        if (!start) {
            std::fprintf(stderr, "highlight_timing_bench: the capture has no times\n");
            std::fflush(stderr);
            std::_Exit(1);
        }
        const std::vector<double>& changes = seen.label;
        std::vector<float> heard;
        for (const std::span<const float> part : clip->Parts(0, captured))
            heard.insert(heard.end(), part.begin(), part.end());
        const auto onsets = Onsets(heard);
        std::vector<double> offsets;
        int syllable = 0;
        for (const std::int64_t onset : onsets) {
            const double heard = *start + static_cast<double>(onset) / kRate;
            const auto nearest = std::min_element(
                changes.begin(), changes.end(),
                [&](double a, double b) { return std::abs(a - heard) < std::abs(b - heard); });
            ++syllable;
            if (nearest == changes.end() || std::abs(*nearest - heard) >= kFarthestSeconds) {
                std::printf("syllable %2d: no highlight within %.0f ms\n", syllable,
                            kFarthestSeconds * 1000.0);
                continue;
            }
            offsets.push_back((*nearest - heard) * 1000.0);
            std::printf("syllable %2d: on screen %+7.2f ms after it is heard\n", syllable,
                        offsets.back());
        }
        if (offsets.empty()) {
            std::printf("no syllable measured (%zu onsets, %zu screen changes)\n", onsets.size(),
                        changes.size());
            status = 1;
        } else {
            double worst = 0.0;
            for (const double offset : offsets)
                worst = std::max(worst, std::abs(offset));
            std::vector<double> gaps;
            for (std::size_t i = 1; i < seen.window.size(); ++i)
                gaps.push_back((seen.window[i] - seen.window[i - 1]) * 1000.0);
            std::printf(
                "median offset %+.2f ms (aim: within +-%.0f ms); worst %.2f ms (aim: "
                "within one frame, %.1f ms at 60 Hz); %zu of %d syllables measured; the "
                "window drew a frame every %.1f ms (median)\n",
                Median(offsets), kAimMedianMs, worst, kFrameMs, offsets.size(), syllable,
                gaps.empty() ? 0.0 : Median(gaps));
        }
    }
    // As in the take offset bench: Qt 6.4's PulseAudio teardown at exit aborts now and then.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}
