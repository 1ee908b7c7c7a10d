// soak_bench [--resources DIR] [--songs N] [--takes N]: the headless app on the shipped songs,
// with FluidSynth rendering offline, plays N songs one after another with the player's next
// button and makes, saves and deletes N takes between them (by default 1000 songs and 500 takes).
// It prints the resident memory and the open file descriptors at the start, after the first
// take, in the middle and at the end, and the growth after the first take against the aim of
// 2 MB. Exits 1 when a step could not be taken or a deleted take left a file or record behind.
#include <dirent.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/headless/HeadlessHome.h"
#include "bench/BenchHands.h"
#include "platform/headless/HeadlessDataFolder.h"
#include "platform/headless/StreamLog.h"

namespace {

constexpr double kAimMegabytes = 2.0;

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:"))
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

int OpenFiles() {
    int count = 0;
    DIR* folder = opendir("/proc/self/fd");
    if (folder == nullptr)
        return -1;
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] != '.')
            ++count;
    }
    closedir(folder);
    return count - 1;  // the listing's own descriptor
}

double CpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// One take over the song that plays: recorded for a second, saved from the review card, then
// deleted from the recordings list, and back to the player with the song that was chosen.
constexpr const char* kTakeRound = R"(press Player/Record
wait 1
press Player/Record
frames 2
press RecordStop/Save
frames 2
press Player/Back
press ListSong/Menu
press Menu/Recordings
frames 10
press ListRecord/Scroll/row0/Delete
press ListRecord/Scroll/row0/delete_panel/Yes
frames 2
press ListRecord/Close
frames 10
press ListSong/NowPlaying
frames 10
)";

struct Point {
    const char* name;
    int songs;
    int takes;
    double megabytes;
    int files;
};

void Print(const Point& point) {
    std::printf("%-12s %6d %6d %9.1f %9d\n", point.name, point.songs, point.takes, point.megabytes,
                point.files);
}

int Usage() {
    std::cerr << "usage: soak_bench [--resources DIR] [--songs N] [--takes N]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path resources = KARAOKE_RESOURCES_DIR;
    int songs = 1000;
    int takes = 500;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--resources")
            resources = argv[i + 1];
        else if (option == "--songs")
            songs = std::atoi(argv[i + 1]);
        else if (option == "--takes")
            takes = std::atoi(argv[i + 1]);
        else
            return Usage();
    }
    if (argc % 2 == 0 || takes < 1 || songs < 0)
        return Usage();

    const platform::HeadlessDataFolder data;
    platform::StreamLog log(stderr, platform::LogLevel::Warning);
    HeadlessHome home({.resources = resources, .data = data.Path(), .log = log});
    BenchHands soak(home, "soak_bench");
    const auto started = std::chrono::steady_clock::now();
    const double cpuAtStart = CpuSeconds();
    if (!soak.Run("press Consent/Accept\npress ListSong/Scroll/row0/Play\nframes 10\n"))
        return 1;

    Point points[4] = {{"start", 0, 0, ResidentMegabytes(), OpenFiles()}};
    int played = 0;
    for (int take = 1; take <= takes; ++take) {
        // The songs are spread evenly between the takes.
        const int upTo = static_cast<int>(static_cast<long long>(songs) * take / takes);
        std::string round;
        for (; played < upTo; ++played)
            round += "press Player/Next\nframes 10\n";
        if (!soak.Run(round + kTakeRound))
            return 1;
        const int at = take == 1 ? 1 : take == (takes + 1) / 2 ? 2 : take == takes ? 3 : 0;
        if (at != 0)
            points[at] = {at == 1   ? "first take"
                          : at == 2 ? "middle"
                                    : "end",
                          played, take, ResidentMegabytes(), OpenFiles()};
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::printf(
        "soak: %d songs played with next, %d takes made, saved and deleted on the headless "
        "app (%.0f s of the app's time, %.0f s of CPU, %.0f s)\n",
        songs, takes, home.Loop().Now(), CpuSeconds() - cpuAtStart, wall);
    std::printf("%-12s %6s %6s %9s %9s\n", "point", "songs", "takes", "RSS MB", "open fds");
    for (int at = 0; at < 4; ++at) {
        // With one take, the first is also the middle and the end.
        if (points[at].name != nullptr)
            Print(points[at]);
    }
    const Point& last = points[3].name != nullptr ? points[3] : points[1];
    std::printf(
        "resident memory after the first take: %+.1f MB (aim: within %.0f MB); open "
        "files: %+d from the start\n",
        last.megabytes - points[1].megabytes, kAimMegabytes, last.files - points[0].files);

    std::error_code error;
    const std::filesystem::path recordings = data.Path() / "RecordData";
    for (const auto& entry : std::filesystem::directory_iterator(recordings, error)) {
        if (entry.path().filename().string().starts_with("Record_")) {
            std::cerr << "soak_bench: a deleted take was left behind: " << entry.path() << "\n";
            return 1;
        }
    }
    if (std::filesystem::exists(data.Path() / "DataListRecorder.json")) {
        std::cerr << "soak_bench: the recordings list still holds records\n";
        return 1;
    }
    return 0;
}
