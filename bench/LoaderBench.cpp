// MIDI file loading speed over the corpus, against FluidSynth's own MIDI file parser reading
// the same files in the same run. Prints both in MB/s and their ratio.
//
// FluidSynth parses a file only when its player starts it, so its side is timed as: new
// player, file added from memory, play, one 64-frame block rendered (when FluidSynth reads
// the file), stop, delete. The same steps with a minimal file are timed too and taken off,
// which leaves the parsing (and its copy of the bytes). Our side is MidiFile::Load, with
// its text decoding and tempo map, and the destruction of the result. Like FluidSynth's
// player, ours merges the tracks as it plays them; BM_LoadAndWalk shows a load followed by a
// walk through all events in play order, as the player makes once to prepare the synthesizer.
#include <benchmark/benchmark.h>
#include <fluidsynth.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "midi/MidiFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

bool OurLoaderReads(const Bytes& bytes) {
    try {
        midi::MidiFile::Load(bytes);
        return true;
    } catch (const midi::MidiLoadError&) {
        return false;
    }
}

class FluidPlayerBench {
public:
    FluidPlayerBench() {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) {
            fluid_set_log_function(level, nullptr, nullptr);
        }
        settings_ = new_fluid_settings();
        fluid_settings_setint(settings_, "synth.cpu-cores", 1);
        synth_ = new_fluid_synth(settings_);
    }
    FluidPlayerBench(const FluidPlayerBench&) = delete;
    FluidPlayerBench& operator=(const FluidPlayerBench&) = delete;
    ~FluidPlayerBench() {
        delete_fluid_synth(synth_);
        delete_fluid_settings(settings_);
    }

    // Plays the file up to its first block; returns the file's length in ticks as read.
    int Read(const Bytes& bytes) {
        fluid_player_t* player = new_fluid_player(synth_);
        fluid_player_add_mem(player, bytes.data(), bytes.size());
        fluid_player_play(player);
        float left[kFrames];
        float right[kFrames];
        fluid_synth_write_float(synth_, kFrames, left, 0, 1, right, 0, 1);
        const int ticks = fluid_player_get_total_ticks(player);
        fluid_player_stop(player);
        delete_fluid_player(player);
        return ticks;
    }

private:
    static constexpr int kFrames = 64;
    fluid_settings_t* settings_;
    fluid_synth_t* synth_;
};

FluidPlayerBench& Fluid() {
    static FluidPlayerBench fluid;
    return fluid;
}

// Corpus files both readers take, FluidSynth's test being a length in ticks.
const std::vector<Bytes>& Songs() {
    static const std::vector<Bytes> songs = [] {
        std::vector<Bytes> found;
        const std::filesystem::path corpus = KARAOKE_CORPUS_DIR;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
            const auto relative = entry.path().lexically_relative(corpus);
            const auto extension = entry.path().extension();
            if (!entry.is_regular_file() || extension == ".tsv" || extension == ".md") {
                continue;
            }
            Bytes bytes = ReadFile(entry.path());
            if (OurLoaderReads(bytes) && Fluid().Read(bytes) > 0) {
                found.push_back(std::move(bytes));
            }
        }
        return found;
    }();
    return songs;
}

std::int64_t TotalBytes() {
    std::int64_t total = 0;
    for (const Bytes& song : Songs()) {
        total += static_cast<std::int64_t>(song.size());
    }
    return total;
}

// The smallest file FluidSynth plays: one track with a note, for the player's own cost.
const Bytes& MinimalSong() {
    static const Bytes song = {'M', 'T', 'h', 'd',  0,   0,   0, 6,    0,    0,  0, 1,
                               0,   96,  'M', 'T',  'r', 'k', 0, 0,    0,    12, 0, 0x90,
                               60,  100, 96,  0x80, 60,  0,   0, 0xFF, 0x2F, 0};
    return song;
}

void BM_Loader(benchmark::State& state) {
    for (auto _ : state) {
        for (const Bytes& song : Songs()) {
            midi::MidiFile file = midi::MidiFile::Load(song);
            benchmark::DoNotOptimize(file.EventCount());
        }
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes());
}

void BM_LoadAndWalk(benchmark::State& state) {
    for (auto _ : state) {
        for (const Bytes& song : Songs()) {
            const midi::MidiFile file = midi::MidiFile::Load(song);
            std::int64_t ticks = 0;
            for (const midi::MidiEvent& event : file.Events()) {
                ticks += event.tick;
            }
            benchmark::DoNotOptimize(ticks);
        }
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes());
}

void BM_FluidSynthParser(benchmark::State& state) {
    for (auto _ : state) {
        for (const Bytes& song : Songs()) {
            benchmark::DoNotOptimize(Fluid().Read(song));
        }
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes());
}

// As many plays of the minimal song as there are songs: what BM_FluidSynthParser spends
// besides parsing.
void BM_FluidSynthPlayerOnly(benchmark::State& state) {
    for (auto _ : state) {
        for (std::size_t i = 0; i < Songs().size(); ++i) {
            benchmark::DoNotOptimize(Fluid().Read(MinimalSong()));
        }
    }
}

BENCHMARK(BM_Loader)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadAndWalk)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FluidSynthParser)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FluidSynthPlayerOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Runs one pass, adding its CPU seconds to `passes`.
template <typename Pass>
void TimePass(Pass pass, std::vector<double>& passes) {
    const double start = ThreadSeconds();
    pass();
    passes.push_back(ThreadSeconds() - start);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The two readers take turns, pass after pass, so that a busy machine slows both alike; the
// median pass of each counts.
void CompareWithFluidSynth() {
    constexpr int kRounds = 15;
    // The aim was set as a speed on a machine where FluidSynth's parser read the corpus at
    // this speed; the ratio carries it to any machine.
    constexpr double kAimMegabytesPerSecond = 300;
    constexpr double kFluidSynthMegabytesPerSecond = 90;
    std::vector<double> oursPasses;
    std::vector<double> fluidPasses;
    std::vector<double> playerOnlyPasses;
    for (int round = 0; round < kRounds; ++round) {
        TimePass(
            [] {
                for (const Bytes& song : Songs()) {
                    benchmark::DoNotOptimize(midi::MidiFile::Load(song).EventCount());
                }
            },
            oursPasses);
        TimePass(
            [] {
                for (const Bytes& song : Songs()) {
                    benchmark::DoNotOptimize(Fluid().Read(song));
                }
            },
            fluidPasses);
        TimePass(
            [] {
                for (std::size_t i = 0; i < Songs().size(); ++i) {
                    benchmark::DoNotOptimize(Fluid().Read(MinimalSong()));
                }
            },
            playerOnlyPasses);
    }
    const double ours = Median(oursPasses);
    const double fluid = Median(fluidPasses);
    const double playerOnly = Median(playerOnlyPasses);
    const double megabytes = static_cast<double>(TotalBytes()) / 1e6;
    const double parsing = fluid - playerOnly;
    std::printf(
        "%zu songs, %.2f MB, median of %d passes taken in turn. Loader: %.0f MB/s. "
        "FluidSynth parser: %.0f MB/s (its player's own %.0f us a song taken off). "
        "Ratio loader / FluidSynth: %.2f (aim: at least %.1f, that is %.0f MB/s where "
        "FluidSynth's parser reads %.0f MB/s)\n",
        Songs().size(), megabytes, kRounds, megabytes / ours, megabytes / parsing,
        playerOnly / static_cast<double>(Songs().size()) * 1e6, parsing / ours,
        kAimMegabytesPerSecond / kFluidSynthMegabytesPerSecond, kAimMegabytesPerSecond,
        kFluidSynthMegabytesPerSecond);
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::filesystem::is_directory(KARAOKE_CORPUS_DIR)) {
        std::fprintf(stderr, "loader_bench: no corpus folder at %s\n", KARAOKE_CORPUS_DIR);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    CompareWithFluidSynth();
    benchmark::Shutdown();
    return 0;
}
