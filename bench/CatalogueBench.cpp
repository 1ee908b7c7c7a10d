// Loading a catalogue of 100,000 songs from a resource folder, as the app does at start-up.
// A plain read of the same file into memory, timed in the same run, is the floor.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/GlobalDataManager.h"
#include "platform/storage/FolderResourceStore.h"

namespace {

constexpr int kSongs = 100000;
constexpr int kSongFiles = 12;

// A folder holding list_data.txt, removed at exit.
class CatalogueFolder {
public:
    CatalogueFolder() {
        path_ = std::filesystem::temp_directory_path() /
                ("catalogue_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path_);
        std::ofstream out(path_ / "list_data.txt", std::ios::binary);
        out << "name,artist,filemidi,urlmidi\n";
        for (int n = 0; n < kSongs; ++n) {
            out << "Song number " << n + 1 << ",Artist " << n % 997 + 1 << ",song" << n % kSongFiles
                << ".mid.bytes,\n";
        }
    }
    ~CatalogueFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

const std::filesystem::path& Folder() {
    static const CatalogueFolder folder;
    return folder.Path();
}

void PlainRead(benchmark::State& state) {
    const std::string file = (Folder() / "list_data.txt").string();
    for (auto _ : state) {
        std::FILE* in = std::fopen(file.c_str(), "rb");
        std::fseek(in, 0, SEEK_END);
        std::string text(static_cast<std::size_t>(std::ftell(in)), '\0');
        std::rewind(in);
        benchmark::DoNotOptimize(std::fread(text.data(), 1, text.size(), in));
        std::fclose(in);
        benchmark::DoNotOptimize(text.data());
    }
}

void LoadText(benchmark::State& state) {
    const platform::FolderResourceStore store(Folder());
    for (auto _ : state) {
        auto text = store.LoadText("list_data");
        benchmark::DoNotOptimize(text->data());
    }
}

void GetListData(benchmark::State& state) {
    const platform::FolderResourceStore store(Folder());
    std::size_t songs = 0;
    for (auto _ : state) {
        auto data = std::make_unique<GlobalDataManager>(store);
        data->GetListData();
        songs = data->itemSongs.size();
        benchmark::DoNotOptimize(data->itemSongs.data());
        // The app frees the catalogue only on the way out.
        state.PauseTiming();
        data.reset();
        state.ResumeTiming();
    }
    if (songs != kSongs) {
        std::fprintf(stderr, "loaded %zu songs, not %d\n", songs, kSongs);
        std::abort();
    }
    state.counters["songs"] = static_cast<double>(songs);
}

}  // namespace

BENCHMARK(PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadText)->Unit(benchmark::kMillisecond);
BENCHMARK(GetListData)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
