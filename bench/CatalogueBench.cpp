// Loading a catalogue of 100,000 and of 1,000,000 songs from a resource folder, as the app
// does at start-up, against a plain read of the same file into memory timed in the same run.
// Prints both and their ratio for each size: the median of 15 passes in this process, whose
// heap and code are warm after the first, and the median of 5 fresh processes, each of which
// loads or reads once, as the app does at its start.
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
#include <vector>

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

double TimedRead(const std::filesystem::path& folder) {
    const auto start = std::chrono::steady_clock::now();
    ReadPlainly(folder);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void PrintComparison(int songs, const char* how, double load, double read) {
    std::printf(
        "%9d songs, %s. Catalogue load: %.2f ms. Plain read: %.2f ms. Ratio load / read: %.1f "
        "(aim: at most 10)\n",
        songs, how, load * 1e3, read * 1e3, load / read);
}

// The load and the plain read take turns, pass after pass, so that a busy machine slows both
// alike; the median pass of each counts.
void CompareWithPlainRead(int songs) {
    constexpr int kRounds = 15;
    const platform::FolderResourceStore store(Folder(songs));
    std::vector<double> loads;
    std::vector<double> reads;
    for (int round = 0; round < kRounds; ++round) {
        loads.push_back(TimedLoad(store, songs));
        reads.push_back(TimedRead(Folder(songs)));
    }
    PrintComparison(songs, "median of 15 passes taken in turn", Median(loads), Median(reads));
}

// Seconds one fresh process of this program takes for a load (or a plain read) of the
// catalogue in `folder`, as it reports them.
double InFreshProcess(const char* what, const std::filesystem::path& folder, int songs) {
    const std::string command = "'" + std::filesystem::read_symlink("/proc/self/exe").string() +
                                "' " + what + " '" + folder.string() + "' " + std::to_string(songs);
    std::FILE* child = ::popen(command.c_str(), "r");
    double seconds = -1.0;
    if (child == nullptr || std::fscanf(child, "%lf", &seconds) != 1 || ::pclose(child) != 0) {
        std::fprintf(stderr, "catalogue_bench: %s failed\n", command.c_str());
        std::exit(1);
    }
    return seconds;
}

// Fresh processes take turns, each loading or reading once.
void CompareInFreshProcesses(int songs) {
    constexpr int kProcesses = 5;
    std::vector<double> loads;
    std::vector<double> reads;
    for (int run = 0; run < kProcesses; ++run) {
        loads.push_back(InFreshProcess("--load-once", Folder(songs), songs));
        reads.push_back(InFreshProcess("--read-once", Folder(songs), songs));
    }
    PrintComparison(songs, "median of 5 fresh processes taken in turn", Median(loads),
                    Median(reads));
}

}  // namespace

BENCHMARK(PlainRead)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadText)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(GetListData)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // A fresh process's one load or read, for CompareInFreshProcesses.
    if (argc == 4 &&
        (std::string(argv[1]) == "--load-once" || std::string(argv[1]) == "--read-once")) {
        const std::filesystem::path folder = argv[2];
        const double seconds =
            std::string(argv[1]) == "--read-once"
                ? TimedRead(folder)
                : TimedLoad(platform::FolderResourceStore(folder), std::atoi(argv[3]));
        std::printf("%.9f\n", seconds);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const int songs : {100000, 1000000}) {
        CompareWithPlainRead(songs);
        CompareInFreshProcesses(songs);
    }
    benchmark::Shutdown();
    return 0;
}
