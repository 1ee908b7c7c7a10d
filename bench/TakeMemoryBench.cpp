// take_memory_bench [--resources DIR] [SECONDS...]: the memory a take holds on the headless app
// with the shipped songs and FluidSynth, for takes of the given lengths (by default 10, 30 and
// 90 s). Each take is recorded over the first song, stopped, reviewed and saved; every byte the
// program allocates is counted (through the C allocator and the anonymous memory maps, which
// this program replaces; the capture takes its memory in maps of its own), and it
// prints, against the bytes of the take's float samples: the bytes held just before the stop,
// the peak from the take's start until it is saved, and what is still held after the save, with
// the aims (at most 1.2 times while it is taken and reviewed; nothing once saved). Exits 1 when
// a step could not be taken, and 3 when a figure misses its aim.
#include <malloc.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <mutex>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless/HeadlessHome.h"
#include "bench/BenchHands.h"
#include "platform/headless/HeadlessDataFolder.h"
#include "platform/headless/StreamLog.h"
#include "tests/support/LibcAllocationHooks.h"

namespace {

std::atomic<long long> held{0};
std::atomic<long long> peak{0};

}  // namespace

void* AllocationMade(void* pointer) {
    if (pointer != nullptr) {
        const long long now = held.fetch_add(static_cast<long long>(malloc_usable_size(pointer))) +
                              static_cast<long long>(malloc_usable_size(pointer));
        for (long long was = peak.load(); now > was && !peak.compare_exchange_weak(was, now);) {
        }
    }
    return pointer;
}

void AllocationFreed(void* pointer) {
    if (pointer != nullptr)
        held.fetch_sub(static_cast<long long>(malloc_usable_size(pointer)));
}

namespace {

// The anonymous maps counted and not yet unmapped, so that unmapping anything else counts
// nothing. Kept without allocating, as the allocator's replacement counts its own.
struct Map {
    void* at = nullptr;
    std::size_t bytes = 0;
};
std::array<Map, 8192> maps;
std::mutex mapsLock;

void CountMap(void* at, std::size_t bytes) {
    const std::lock_guard lock(mapsLock);
    for (Map& map : maps) {
        if (map.at == nullptr) {
            map = {at, bytes};
            const long long now =
                held.fetch_add(static_cast<long long>(bytes)) + static_cast<long long>(bytes);
            for (long long was = peak.load(); now > was && !peak.compare_exchange_weak(was, now);) {
            }
            return;
        }
    }
}

void UncountMap(void* at) {
    const std::lock_guard lock(mapsLock);
    for (Map& map : maps) {
        if (map.at == at) {
            held.fetch_sub(static_cast<long long>(map.bytes));
            map = {};
            return;
        }
    }
}

}  // namespace

extern "C" {
void* mmap(void* address, std::size_t bytes, int protection, int flags, int fd,
           off_t offset) noexcept {
    void* at =
        reinterpret_cast<void*>(syscall(SYS_mmap, address, bytes, protection, flags, fd, offset));
    if (at != MAP_FAILED && (flags & MAP_ANONYMOUS) != 0)
        CountMap(at, bytes);
    return at;
}
int munmap(void* address, std::size_t bytes) noexcept {
    UncountMap(address);
    return static_cast<int>(syscall(SYS_munmap, address, bytes));
}
}

namespace {

constexpr double kAimWhileTaken = 1.2;
// What a save may keep of a take: the recordings list's new row and such, no samples.
constexpr double kAimAfterSaveMb = 0.25;

double Megabytes(long long bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

struct Figures {
    long long samples = 0;  // bytes of the take's float samples
    long long beforeStop = 0;
    long long peak = 0;
    long long afterSave = 0;
};

// Bytes held above what was held before the take; the peak from there on.
bool MeasureTake(HeadlessHome& home, BenchHands& hands, int seconds, Figures& figures) {
    const long long base = held.load();
    peak.store(base);
    if (!hands.Run("press Player/Record\nwait " + std::to_string(seconds) + "\n"))
        return false;
    figures.beforeStop = held.load() - base;
    const std::int64_t captured = home.Microphone().WritePosition();
    if (!home.Scene().Recorder().IsCapturing()) {
        std::cerr << "take_memory_bench: the take ended before " << seconds
                  << " s: the song is shorter\n";
        return false;
    }
    figures.samples = captured * static_cast<long long>(sizeof(float));
    if (!hands.Run("press Player/Record\nframes 10\npress RecordStop/Save\nframes 10\n"))
        return false;
    figures.peak = peak.load() - base;
    figures.afterSave = held.load() - base;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path resources = KARAOKE_RESOURCES_DIR;
    std::vector<int> lengths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--resources" && i + 1 < argc)
            resources = argv[++i];
        else if (std::atoi(arg.c_str()) > 0)
            lengths.push_back(std::atoi(arg.c_str()));
        else {
            std::cerr << "usage: take_memory_bench [--resources DIR] [SECONDS...]\n";
            return 2;
        }
    }
    if (lengths.empty())
        lengths = {10, 30, 90};

    const platform::HeadlessDataFolder data;
    platform::StreamLog log(stderr, platform::LogLevel::Warning);
    HeadlessHome home({.resources = resources, .data = data.Path(), .log = log});
    BenchHands hands(home, "take_memory_bench");
    // Each take is made over the first song, which its record button starts again.
    if (!hands.Run("press Consent/Accept\npress ListSong/Scroll/row0/Play\nframes 10\n"))
        return 1;
    std::printf("takes on the headless app at %d Hz; MB held above what was held before the take\n",
                HeadlessHome::kSampleRate);
    std::printf("%8s %12s %14s %14s %14s\n", "take s", "samples MB", "before stop", "peak",
                "after save");
    bool met = true;
    for (const int seconds : lengths) {
        Figures figures;
        if (!MeasureTake(home, hands, seconds, figures))
            return 1;
        const auto ratio = [&](long long bytes) {
            return static_cast<double>(bytes) / static_cast<double>(figures.samples);
        };
        std::printf("%8d %12.1f %8.1f (%.2fx) %8.1f (%.2fx) %8.2f (%.3fx)\n", seconds,
                    Megabytes(figures.samples), Megabytes(figures.beforeStop),
                    ratio(figures.beforeStop), Megabytes(figures.peak), ratio(figures.peak),
                    Megabytes(figures.afterSave), ratio(figures.afterSave));
        met = met && ratio(figures.peak) <= kAimWhileTaken &&
              Megabytes(figures.afterSave) <= kAimAfterSaveMb;
    }
    std::printf(
        "aim: at most %.1f times the samples from the take's start to its save, and at "
        "most %.2f MB once saved\n",
        kAimWhileTaken, kAimAfterSaveMb);
    return met ? 0 : 3;
}
