// karaoke-headless: runs the home scene on headless elements and plays a scenario of commands
// on it, read from a file or from standard input. See docs/headless.md.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app/headless/HeadlessHome.h"
#include "app/headless/ScenarioRunner.h"
#include "platform/headless/HeadlessDataFolder.h"
#include "platform/headless/StreamLog.h"
#include "platform/storage/MakeFolder.h"

namespace {

constexpr double kLongestStartUpSeconds = 60.0;

int Usage() {
    std::cerr << "usage: karaoke-headless [--resources DIR] [--data DIR] [SCENARIO]\n"
                 "Reads commands from SCENARIO, or from standard input without one.\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path resources = KARAOKE_RESOURCES_DIR;
    std::optional<std::filesystem::path> data;
    std::filesystem::path scenario;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if ((argument == "--resources" || argument == "--data") && i + 1 < argc) {
            if (argument == "--resources")
                resources = argv[++i];
            else
                data = argv[++i];
        } else if (argument.starts_with("--") || !scenario.empty()) {
            return Usage();
        } else {
            scenario = argument;
        }
    }

    std::ifstream file;
    if (!scenario.empty()) {
        file.open(scenario);
        if (!file) {
            std::cerr << "karaoke-headless: cannot read " << scenario << "\n";
            return 1;
        }
    }

    std::string error;
    if (data && !platform::MakeFolder(*data, error)) {
        std::cerr << "karaoke-headless: cannot use the data folder " << error << "\n";
        return 1;
    }
    // Without --data, a fresh installation, removed at the end.
    const platform::HeadlessDataFolder dataFolder(data);

    // Diagnostics go to standard error; standard output carries only what the scenario shows.
    platform::StreamLog log(stderr, platform::LogLevel::Warning);
    HeadlessHome home({.resources = resources,
                       .data = dataFolder.Path(),
                       .log = log,
                       .throughLoadingScene = true});
    // The scenario starts on the home scene. Its time is simulated, so waiting for it is cheap.
    if (!home.FramesUntilHome(kLongestStartUpSeconds)) {
        std::cerr << "karaoke-headless: the home scene did not come within "
                  << kLongestStartUpSeconds << " s\n";
        return 1;
    }
    ScenarioRunner runner(home, std::cout);
    runner.RunAll(scenario.empty() ? std::cin : file);
    return 0;
}
