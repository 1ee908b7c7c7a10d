// background_bench: the behaviour time of one frame of each theme's animated background (its
// spawners, element steps, tweens and the connection step, and the frame handed to the
// canvas), once the background has run long enough for its pools to be warm. A frame of the
// dots-and-lines background examines every pair of its dots.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "platform/FrameLoop.h"
#include "platform/headless/ui/HeadlessSpriteCanvas.h"
#include "platform/ui/FrameTweens.h"
#include "themes/backgrounds/BackgroundTemplates.h"
#include "themes/backgrounds/ConnectionSpawner.h"

namespace {
using themes::backgrounds::BackgroundRandom;
using themes::backgrounds::BackgroundTemplates;
using themes::backgrounds::ConnectionSpawner;

constexpr double kFrame = 1.0 / 60.0;
// At kFrame a tick, 3600 frames are 60 seconds of the background's own time.
constexpr int kWarmFrames = 60 * 60;
constexpr double kAimMs = 0.5;

struct Figure {
    double msPerFrame;
    std::size_t sprites;
    std::size_t lines;
    std::size_t dots;
};
std::map<std::string, Figure> figures;

// The library may call this several times while it settles on an iteration count. Each call builds
// and warms a new background, and the last call's sizes stay in figures.
void Frame(benchmark::State& state, const std::string& name) {
    platform::FrameLoop loop;
    platform::ui::FrameTweens tweens(loop);
    BackgroundRandom random(1);
    platform::ui::HeadlessSpriteCanvas canvas;
    // Declared after the loop, tweens, random source and canvas it is handed, so it is destroyed
    // before them.
    auto background = BackgroundTemplates::Create(name, {loop, tweens, random, canvas});
    // Run ahead of the state loop, where timing starts, so the warm-up stays out of the measured
    // time.
    for (int i = 0; i < kWarmFrames; ++i)
        loop.Tick(kFrame);
    for (auto _ : state)
        loop.Tick(kFrame);

    // Stays 0 without a ConnectionSpawner, which leaves out the pair count; 60 dots give 60 * 59 /
    // 2 = 1770 pairs.
    std::size_t dots = 0;
    for (const auto& spawner : background->Spawners()) {
        if (const auto* connections = dynamic_cast<const ConnectionSpawner*>(spawner.get()))
            dots = connections->SpawnedObjs().size();
    }
    state.counters["sprites"] = static_cast<double>(canvas.Sprites());
    state.counters["lines"] = static_cast<double>(canvas.Lines());
    if (dots > 0)
        state.counters["pairs"] = static_cast<double>(dots * (dots - 1) / 2);
    Figure& figure = figures[name];
    // The 0.0 stands until Report fills in the time, which is known only after the runs end.
    figure = {0.0, canvas.Sprites(), canvas.Lines(), dots};
}

// Times come per iteration in the run's own unit: 250 us / 1e6 * 1e3 = 0.25 ms.
void Report(const std::vector<benchmark::BenchmarkReporter::Run>& runs) {
    for (const auto& run : runs) {
        const std::string name = run.benchmark_name().substr(run.benchmark_name().find('/') + 1);
        // Checked first because operator[] would add a summary row for an unknown name, such as a
        // repetition's aggregate with its suffix.
        if (figures.contains(name))
            figures[name].msPerFrame =
                run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
    }
}

class Collecting : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        Report(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (const std::string& name : BackgroundTemplates::Names()) {
        // The name is captured by copy, since the body runs after this loop has ended.
        benchmark::RegisterBenchmark(("Frame/" + name).c_str(), [name](benchmark::State& state) {
            Frame(state, name);
        })->Unit(benchmark::kMicrosecond);
    }
    Collecting reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nbehaviour time per frame, after %d warm frames (aim: under %.1f ms each)\n",
                kWarmFrames, kAimMs);
    // Benchmarks left out by a command-line filter never reach figures and get no row.
    for (const auto& [name, f] : figures) {
        std::printf("%-18s %8.4f ms  %3zu sprites %4zu lines", name.c_str(), f.msPerFrame,
                    f.sprites, f.lines);
        if (f.dots > 0)
            std::printf("  %zu dots, %zu pairs checked", f.dots, f.dots * (f.dots - 1) / 2);
        std::printf("  %s\n", f.msPerFrame < kAimMs ? "within the aim" : "ABOVE THE AIM");
    }
    benchmark::Shutdown();
    return 0;
}
