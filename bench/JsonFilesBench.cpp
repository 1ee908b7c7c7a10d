// Reading the app's JSON files as it does at start-up: the recordings store full of empty
// records, preferences.json with many keys and saveEX.json with many objects, each at two
// sizes, against a plain nlohmann::json::parse of the same bytes timed in the same run. Prints
// each reader's speed in MB/s (median of its passes), its ratio to the plain parse, and how its
// speed holds from the small file to the large one (1.0 is linear time).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/headless/MemoryLog.h"
#include "platform/storage/FileKeyValueStore.h"
#include "recording/JsonHelper.h"
#include "themes/SaveManager.h"

namespace {
using recording::JsonHelper;
using themes::Saveable;
using themes::SaveManager;

// Odd, so that Median has a true middle pass.
constexpr int kPasses = 7;
constexpr double kAimMegabytesPerSecond = 50.0;

// Builds at least `bytes` of text, going over by a few bytes at most. `bytes` must exceed the 10
// characters of the opening, or no record is added and the bracket itself is overwritten below.
std::string RecordsStore(std::size_t bytes) {
    std::string text = R"({"Items":[)";
    while (text.size() < bytes)
        text += "{},";
    // The last record's comma becomes the closing bracket: for 12 bytes, {"Items":[{}, turns into
    // {"Items":[{}]}.
    text.back() = ']';
    return text + "}";
}

// Key n holds n % 7, so Key1 is 1, the value main's reader checks. `bytes` must be at least 2 so
// that there is an entry to trim.
std::string Preferences(std::size_t bytes) {
    std::string text = "{";
    for (int key = 0; text.size() < bytes; ++key)
        text += "\"Key" + std::to_string(key) + "\": " + std::to_string(key % 7) + ",\n";
    // Cuts the last entry's comma and newline, which JSON does not allow before the closing brace.
    text.resize(text.size() - 2);
    return text + "}";
}

std::string Saves(std::size_t bytes) {
    std::string text = "{";
    for (int id = 0; text.size() < bytes; ++id)
        text += "\"object" + std::to_string(id) + "\": {\"seen\": true},\n";
    // The entry main's reader loads comes last, after all the filler objects, and it also makes
    // their trailing comma valid.
    text += R"("theme_manager": {"currentTheme": 1}})";
    return text;
}

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy to sort, and returns the fourth of seven values. The list must not be empty.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Both in millions of bytes per second, so a higher number is faster.
struct Speeds {
    double app;
    double plain;
};

// The reader reads the file at `path`; both take turns, pass after pass, so that a busy machine
// slows both alike.
Speeds Measure(const std::filesystem::path& path, const std::string& text,
               const std::function<void(const std::filesystem::path&)>& read) {
    std::vector<double> app;
    std::vector<double> plain;
    for (int pass = 0; pass < kPasses; ++pass) {
        app.push_back(Seconds([&] { read(path); }));
        // The plain side opens and reads the file within its timed pass too, so both sides pay for
        // the disk read as well as the parse.
        plain.push_back(Seconds([&] {
            std::ifstream in(path, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), {});
            const auto json = nlohmann::json::parse(bytes);
            if (json.empty())
                std::abort();
        }));
    }
    // Speed comes from the median time: 1,048,576 bytes in 0.02 s is 1.048576 / 0.02, about 52.4
    // MB/s.
    const double megabytes = static_cast<double>(text.size()) / 1e6;
    return {megabytes / Median(app), megabytes / Median(plain)};
}

// One file format under test. `make` must write what `read` checks for, because a reader aborts
// the whole run when its check fails.
struct Kind {
    const char* name;
    const char* file;
    std::function<std::string(std::size_t)> make;
    std::function<void(const std::filesystem::path&)> read;
};

}  // namespace

int main() {
    // The process id keeps two runs at the same time out of each other's files.
    const auto folder =
        std::filesystem::temp_directory_path() / ("json_bench_" + std::to_string(::getpid()));
    platform::MemoryLog log;
    const std::vector<Kind> kinds = {
        {"recordings store, empty records", "DataListRecorder.json", RecordsStore,
         [](const std::filesystem::path& path) {
             std::ifstream in(path, std::ios::binary);
             const std::string text((std::istreambuf_iterator<char>(in)), {});
             std::string error;
             std::vector<std::string> skipped;
             if (!JsonHelper::FromJson(text, path.string(), error, skipped))
                 std::abort();
         }},
        {"preferences.json, many keys", "preferences.json", Preferences,
         [&log](const std::filesystem::path& path) {
             // A new store for each pass, so no pass is answered from values an earlier store had
             // loaded.
             const platform::FileKeyValueStore store(path, log);
             if (store.GetInt("Key1") != 1)
                 std::abort();
         }},
        {"saveEX.json, many objects", "saveEX.json", Saves,
         [&log](const std::filesystem::path& path) {
             // The manager is given only the folder, so the file has to carry the name it looks
             // for itself.
             SaveManager saves(path.parent_path(), log);
             struct Theme : Saveable {
                 // Must match the id of the entry that Saves writes at the end.
                 std::string SaveId() const override { return "theme_manager"; }
                 nlohmann::ordered_json Save() const override { return {}; }
             } theme;
             saves.Register(theme);
             if (!saves.LoadSave(theme))
                 std::abort();
         }},
    };
    std::printf("JSON files read as the app reads them, median of %d passes each\n", kPasses);
    for (const Kind& kind : kinds) {
        // Reset for each kind, so the first size prints no comparison and the second is compared
        // with the same kind's first.
        double small = 0.0;
        // 1,048,576 and 3,670,016 bytes, a factor of 3.5, shown as 1.0 and 3.7 MB.
        for (const std::size_t bytes : {std::size_t{1} << 20, std::size_t{7} << 19}) {
            // Each size gets a folder of its own, since the file name is the same for both.
            const auto sub = folder / (std::string(kind.file) + std::to_string(bytes));
            std::filesystem::create_directories(sub);
            const std::string text = kind.make(bytes);
            // The temporary stream closes at the end of this statement, so the text is fully
            // written before Measure opens the file.
            std::ofstream(sub / kind.file, std::ios::binary) << text;
            const Speeds speeds = Measure(sub / kind.file, text, kind.read);
            std::printf(
                "%-34s %5.1f MB: %7.1f MB/s (aim: at least %.0f), plain parse %7.1f MB/s, "
                "ratio %.2f",
                kind.name, static_cast<double>(text.size()) / 1e6, speeds.app,
                kAimMegabytesPerSecond, speeds.plain, speeds.app / speeds.plain);
            // A small file read at 100 MB/s and a large one at 98 give 0.98; time growing faster
            // than size would push this well below 1.
            if (small > 0.0)
                std::printf(", speed against the 1 MB file %.2f (linear: about 1)",
                            speeds.app / small);
            std::printf("\n");
            small = speeds.app;
        }
    }
    std::error_code error;
    // With the error code, a folder that can't be removed does not throw after the results are
    // printed.
    std::filesystem::remove_all(folder, error);
    return 0;
}
