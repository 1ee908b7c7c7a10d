// Loading a catalogue of 100,000 and of 1,000,000 songs from a resource folder, as the app
// does at start-up, against a plain read of the same file into memory timed in the same run.
// Prints both and their ratio for each size.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "core/GlobalDataManager.h"
#include "platform/storage/FolderResourceStore.h"

namespace {
using core::GlobalDataManager;

constexpr int kSongFiles = 12;

// A folder holding list_data.txt with `songs` entries, removed at exit.
class CatalogueFolder {
public:
    explicit CatalogueFolder(int songs) {
        path_ = std::filesystem::temp_directory_path() /
                ("catalogue_bench_" + std::to_string(::getpid()) + "_" + std::to_string(songs));
        std::filesystem::create_directories(path_);
        std::ofstream out(path_ / "list_data.txt", std::ios::binary);
        out << "name,artist,filemidi,urlmidi\n";
        for (int n = 0; n < songs; ++n) {
            out << "Song number " << n + 1 << ",Artist " << n % 997 + 1 << ",song" << n % kSongFiles
                << ".mid.bytes,\n";
        }
    }
    CatalogueFolder(const CatalogueFolder&) = delete;
    CatalogueFolder& operator=(const CatalogueFolder&) = delete;
    ~CatalogueFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

const std::filesystem::path& Folder(int songs) {
    static std::map<int, std::unique_ptr<CatalogueFolder>> folders;
    auto& folder = folders[songs];
    if (!folder)
        folder = std::make_unique<CatalogueFolder>(songs);
    return folder->Path();
}

std::size_t ReadPlainly(const std::filesystem::path& folder) {
    const std::string file = (folder / "list_data.txt").string();
    std::FILE* in = std::fopen(file.c_str(), "rb");
    std::fseek(in, 0, SEEK_END);
    std::string text(static_cast<std::size_t>(std::ftell(in)), '\0');
    std::rewind(in);
    const std::size_t read = std::fread(text.data(), 1, text.size(), in);
    std::fclose(in);
    benchmark::DoNotOptimize(text.data());
    return read;
}

// Loads the catalogue and frees it untimed (the app frees it only on the way out); the time
// of the load in seconds.
double TimedLoad(const platform::FolderResourceStore& store, int songs) {
    auto data = std::make_unique<GlobalDataManager>(store);
    const auto start = std::chrono::steady_clock::now();
    data->GetListData();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (data->itemSongs.size() != static_cast<std::size_t>(songs)) {
        std::fprintf(stderr, "loaded %zu songs, not %d\n", data->itemSongs.size(), songs);
        std::abort();
    }
    return took.count();
}

void PlainRead(benchmark::State& state) {
    const auto& folder = Folder(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadPlainly(folder));
}

void LoadText(benchmark::State& state) {
    const platform::FolderResourceStore store(Folder(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        auto text = store.LoadText("list_data");
        benchmark::DoNotOptimize(text->data());
    }
}

void GetListData(benchmark::State& state) {
    const int songs = static_cast<int>(state.range(0));
    const platform::FolderResourceStore store(Folder(songs));
    for (auto _ : state)
        state.SetIterationTime(TimedLoad(store, songs));
    state.counters["songs"] = static_cast<double>(songs);
}

// The load and the plain read take turns, pass after pass, so that a busy machine slows both
// alike; the quickest pass of each counts.
void CompareWithPlainRead(int songs) {
    constexpr int kRounds = 15;
    const platform::FolderResourceStore store(Folder(songs));
    double load = 1e9;
    double read = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        load = std::min(load, TimedLoad(store, songs));
        const auto start = std::chrono::steady_clock::now();
        ReadPlainly(Folder(songs));
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        read = std::min(read, took.count());
    }
    std::printf(
        "%9d songs, quickest of %d passes taken in turn. Catalogue load: %.2f ms. Plain read: "
        "%.2f ms. Ratio load / read: %.1f (aim: at most 10)\n",
        songs, kRounds, load * 1e3, read * 1e3, load / read);
}

}  // namespace

BENCHMARK(PlainRead)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadText)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(GetListData)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    CompareWithPlainRead(100000);
    CompareWithPlainRead(1000000);
    benchmark::Shutdown();
    return 0;
}
