// karaoke-tool: runs the content tool's batch jobs over a folder of songs.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileRequests.h"
#include "platform/FrameLoop.h"
#include "tool/ConsoleLog.h"
#include "tool/CreditLists.h"
#include "tool/MidiHelper.h"

using tool::ConsoleLog;
using tool::CreditLists;
using tool::MidiHelper;

namespace {

constexpr int kJobFailed = 1;
constexpr int kUsageError = 2;
// Loop time advanced per tick, independent of the real clock: a 0.1 second pause in a job passes
// after about six ticks.
constexpr double kFrameSeconds = 1.0 / 60.0;

constexpr const char* kUsage =
    "usage: karaoke-tool [--credits FILE] JOB... FOLDER\n"
    "\n"
    "Jobs over the files directly in FOLDER:\n"
    "  extract        lyric text of each .mid and .kar file to FOLDER/hasil/NAME.txt;\n"
    "                 prints \"Finish\" after each MIDI file\n"
    "  extract-quiet  the same without the per-file line\n"
    "  filter         removes credit lines from each .txt lyric file, writing the lyric text to\n"
    "                 FOLDER/hasil/ and the bare words to FOLDER/tes/; prints \"Done\" at the end\n"
    "  encrypt        scrambled form of each .mid file to FOLDER/hasilencrypt/\n"
    "  list           catalogue of the .bytes files to FOLDER/hasil/ListData.txt, title and\n"
    "                 artist taken from file names \"Title - Artist.mid.bytes\"\n"
    "\n"
    "Jobs given together start side by side in the same frame, in the order extract, encrypt,\n"
    "list, extract-quiet, filter, and each reads FOLDER as it is: filter works on the .txt\n"
    "files in FOLDER, not on what extract writes to FOLDER/hasil/. To extract and then filter:\n"
    "  karaoke-tool extract FOLDER && karaoke-tool filter FOLDER/hasil\n"
    "\n"
    "--credits FILE  credit phrases for filter instead of the built-in ones; UTF-8, one entry\n"
    "                a line: \"whole<TAB>phrase\" or \"part<TAB>phrase\"; # starts a comment\n"
    "\n"
    "Exit status: 0 when the jobs ran, 1 when a job could not write its results, 2 for a wrong\n"
    "call, a missing folder or an unreadable credits file.\n";

struct Options {
    // When empty, the built-in phrases are used.
    std::string credits;
    std::vector<std::string> jobs;
    std::string folder;
};

// Being noreturn, it can stand as the last statement of a function that returns a value, as in the
// catch block of LoadCredits.
[[noreturn]] void Usage(const std::string& message) {
    std::fprintf(stderr, "karaoke-tool: %s\n%s", message.c_str(), kUsage);
    std::exit(kUsageError);
}

// The pointer refers to a member of the helper and is valid only as long as the helper lives. An
// unknown job name gives nullptr, which the caller must test.
bool* FlagOf(MidiHelper& helper, std::string_view job) {
    const std::map<std::string_view, bool*> flags = {
        {"extract", &helper.isRun},           {"extract-quiet", &helper.isExecAsliSemua},
        {"filter", &helper.isRunFilterLirik}, {"encrypt", &helper.isEncrypt},
        {"list", &helper.isGenerateList},
    };
    auto it = flags.find(job);
    return it == flags.end() ? nullptr : it->second;
}

// Options may stand anywhere among the plain words. Of those words the last is the folder and the
// ones before it are jobs: "extract list songs" gives the jobs extract and list and the folder
// "songs".
Options ParseOptions(int argc, char** argv) {
    Options options;
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (arg == "--credits") {
            if (i + 1 >= argc)
                Usage("--credits needs a file");
            // Steps over the file name so that it is not collected as a job or folder. If the
            // option is repeated, the last one counts.
            options.credits = argv[++i];
        } else if (arg.starts_with("--")) {
            Usage("unknown option " + std::string(arg));
        } else {
            words.emplace_back(arg);
        }
    }
    // Two words are the minimum, which also guarantees that taking the last one as the folder
    // leaves at least one job.
    if (words.size() < 2)
        Usage("a job and a folder are needed");
    options.folder = words.back();
    words.pop_back();
    options.jobs = std::move(words);
    return options;
}

// Either returns usable lists or ends the program through Usage, so callers have no error case to
// handle.
CreditLists LoadCredits(const std::string& file) {
    if (file.empty())
        return CreditLists::BuiltIn();
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!platform::ReadWholeFile(file, bytes, error))
        Usage("cannot read credits file " + error);
    try {
        return CreditLists::Parse(std::string(bytes.begin(), bytes.end()));
    } catch (const CreditLists::FormatError& e) {
        Usage("credits file " + file + ", " + e.what());
    }
}

// Ticks the frame loop without sleeping until every started job has ended.
int RunJobs(platform::FrameLoop& loop, const MidiHelper& helper) {
    int status = 0;
    // The first tick must come before the test: until the loop has run once, the flags are only
    // raised, no job exists and IsBusy is false.
    do {
        try {
            loop.Tick(kFrameSeconds);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "karaoke-tool: error: %s\n", e.what());
            status = kJobFailed;
        }
    } while (helper.IsBusy());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    std::error_code ec;
    // With the error code, a path that cannot be examined is reported like a missing folder
    // instead of throwing.
    if (!std::filesystem::is_directory(options.folder, ec)) {
        Usage("no folder " + options.folder);
    }
    const CreditLists credits = LoadCredits(options.credits);

    // The helper keeps references to the loop, the file requests and the log, so it is declared
    // after them and destroyed before them.
    platform::FrameLoop loop;
    platform::FileRequests files(loop);
    ConsoleLog log;
    MidiHelper helper(loop, files, log, credits);
    helper.pathMidi = options.folder;
    // Jobs append names directly to this path: without the slash, "songs" would lead to
    // "songshasil" instead of "songs/hasil".
    if (!helper.pathMidi.ends_with('/'))
        helper.pathMidi += '/';
    // This only raises flags, so an unknown job name ends the program before any job has started.
    // Naming a job twice raises the same flag and gives one run.
    for (const auto& job : options.jobs) {
        bool* flag = FlagOf(helper, job);
        if (flag == nullptr)
            Usage("unknown job " + job);
        *flag = true;
    }
    return RunJobs(loop, helper);
}
