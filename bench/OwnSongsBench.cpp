// The singer's own song folders at scale: a folder tree of many song files (hard links to the
// MIDI and KAR files of a corpus, spread over subfolders) is scanned by the app's own scan, and
// the content tool's extraction job runs over the same files in one flat folder, each three
// times in the same run; the medians of the time per file are printed side by side, the tool's
// being the aim. While the scan runs, the longest frame the song list spends taking its news is
// printed against one frame at 60 Hz; then the start again from the index, which reads no file.
//
//   own_songs_bench KARAOKE_TOOL CORPUS [FILES] [WORK]
//
// With WORK, the folders are made there and left, with the app's data folder WORK/data whose
// index the last scan wrote and the song folder WORK/tree it names, for a start-up measure.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "browse/OwnSongFolders.h"
#include "browse/OwnSongReader.h"
#include "core/GlobalDataManager.h"
#include "platform/FrameLoop.h"
#include "platform/headless/MemoryLog.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

class NoResources : public platform::ResourceStore {
public:
    std::optional<std::string> LoadText(std::string_view) const override {
        return "name,artist,filemidi,urlmidi\nShipped,Us,shipped.mid,\n";
    }
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view) const override {
        return std::nullopt;
    }
};

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The song files of the corpus, copied once into `into`, so that links to them stay on one
// file system.
std::vector<fs::path> Sources(const fs::path& corpus, const fs::path& into) {
    std::vector<fs::path> sources;
    fs::create_directories(into);
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file() || !browse::OwnSongReader::IsSongFile(entry.path()))
            continue;
        const fs::path copy =
            into / (std::to_string(sources.size()) + entry.path().extension().string());
        fs::copy_file(entry.path(), copy);
        sources.push_back(copy);
    }
    return sources;
}

// `files` links to the sources: in subfolders of 1,000 under `tree`, and all in `flat`.
void MakeFolders(const std::vector<fs::path>& sources, std::size_t files, const fs::path& tree,
                 const fs::path& flat) {
    fs::create_directories(flat);
    for (std::size_t n = 0; n < files; ++n) {
        const fs::path& source = sources[n % sources.size()];
        const std::string name = "song" + std::to_string(n) + source.extension().string();
        const fs::path folder = tree / ("part" + std::to_string(n / 1000));
        if (n % 1000 == 0)
            fs::create_directories(folder);
        fs::create_hard_link(source, folder / name);
        fs::create_hard_link(source, flat / name);
    }
}

struct Scan {
    double seconds = 0;
    double longestFrame = 0;
    std::size_t read = 0;
    std::size_t songs = 0;
};

// Scans `tree` on an app's data folder: added anew when `add`, else from the index at a start.
Scan RunScan(const fs::path& data, const fs::path& tree, bool add) {
    NoResources resources;
    core::GlobalDataManager catalogue(resources);
    catalogue.GetListData();
    platform::FrameLoop loop;
    platform::MemoryLog log;
    browse::OwnSongFolders folders(loop, catalogue, data, log);
    Scan scan;
    const auto start = Clock::now();
    folders.Start();
    if (add)
        folders.AddFolder(tree.string());
    while (folders.Scanning()) {
        const auto frame = Clock::now();
        loop.Tick(1.0 / 60);
        scan.longestFrame = std::max(scan.longestFrame, Seconds(Clock::now() - frame));
    }
    scan.seconds = Seconds(Clock::now() - start);
    scan.read = folders.FilesRead();
    scan.songs = catalogue.itemSongs.size() - 1;
    return scan;
}

double RunTool(const std::string& tool, const fs::path& flat) {
    fs::remove_all(flat / "hasil");
    const std::string command = "'" + tool + "' extract-quiet '" + flat.string() + "' >/dev/null";
    const auto start = Clock::now();
    const int status = std::system(command.c_str());
    const double seconds = Seconds(Clock::now() - start);
    if (status != 0) {
        std::fprintf(stderr, "own_songs_bench: the content tool failed (%d)\n", status);
        std::exit(1);
    }
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: own_songs_bench KARAOKE_TOOL CORPUS [FILES] [WORK]\n");
        return 2;
    }
    const std::string tool = argv[1];
    const std::size_t files = argc > 3 ? std::stoul(argv[3]) : 100000;
    const bool keep = argc > 4;
    const fs::path work =
        keep ? fs::absolute(argv[4])
             : fs::temp_directory_path() / ("own-songs-bench-" + std::to_string(::getpid()));
    const fs::path data = work / "data";
    const std::vector<fs::path> sources = Sources(argv[2], work / "sources");
    if (sources.empty()) {
        std::fprintf(stderr, "own_songs_bench: no song files in %s\n", argv[2]);
        return 1;
    }
    MakeFolders(sources, files, work / "tree", work / "flat");

    std::vector<double> scanPerFile, toolPerFile, frames, againPerFile;
    Scan last, again;
    for (int round = 0; round < 3; ++round) {
        fs::remove_all(data);
        fs::create_directories(data);
        last = RunScan(data, work / "tree", true);
        scanPerFile.push_back(last.seconds / static_cast<double>(files));
        frames.push_back(last.longestFrame);
        again = RunScan(data, work / "tree", false);
        againPerFile.push_back(again.seconds / static_cast<double>(files));
        toolPerFile.push_back(RunTool(tool, work / "flat") / static_cast<double>(files));
    }
    if (!keep)
        fs::remove_all(work);

    const double scan = Median(scanPerFile) * 1e6;
    const double peer = Median(toolPerFile) * 1e6;
    std::printf("own song folders: %zu files (%zu songs, %zu could not be read), median of 3\n",
                files, last.songs, files - last.songs);
    std::printf(
        "  first scan            %8.1f us a file   content tool's extraction %8.1f us a "
        "file   ratio %.2f (aim: at most 1)\n",
        scan, peer, scan / peer);
    std::printf("  start from the index  %8.1f us a file   (%zu files read again; aim: 0)\n",
                Median(againPerFile) * 1e6, again.read);
    std::printf(
        "  longest frame taking the scan's news %6.1f ms (aim: at most 16.7, one frame "
        "at 60 Hz)\n",
        Median(frames) * 1e3);
    return 0;
}
