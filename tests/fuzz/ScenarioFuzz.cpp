// Any scenario script on the whole headless app, small songs and silent audio, from a fresh
// installation. After the run the recordings store and the recordings folder agree: the store
// reads back whole, every record's take is a readable WAV file of its own, every saved take has
// its record, and no file of the app's own making was found unreadable.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless/HeadlessHome.h"
#include "app/headless/ScenarioRunner.h"
#include "platform/WavReader.h"
#include "platform/headless/MemoryLog.h"
#include "platform/storage/JsonObjectFile.h"
#include "recording/JsonHelper.h"
#include "recording/RecordingsStore.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/scenarios/support/SilentSynthesizer.h"
#include "tests/scenarios/support/SongFolder.h"

namespace {
using recording::JsonHelper;
using recording::RecordingsStore;

using fuzz::Check;

// Simulated time a script may take, and lines it may run, to keep each input quick.
constexpr double kMostSeconds = 20.0;
constexpr int kMostLines = 400;
constexpr const char* kRecordFolder = "RecordData";
constexpr const char* kTempTake = "tempRecorderFile.wav";

// The songs, and a second of voice for the microphone, written once for the whole run.
struct Fixture {
    Fixture() {
        const std::filesystem::path& root = folder.Fresh();
        songs = root / "songs";
        voice = root / "voice.wav";
        missing = root / "missing.wav";
        WriteSongFolder(songs, SampleSongs());
        std::vector<std::int16_t> samples;
        for (int i = 0; i < HeadlessHome::kSampleRate; ++i)
            samples.push_back(static_cast<std::int16_t>(8000 * std::sin(i * 0.0627)));
        fuzz::WriteText(voice, MonoWav(samples));
    }

    static std::string MonoWav(const std::vector<std::int16_t>& samples) {
        std::string out;
        const auto u16 = [&out](unsigned v) {
            out += static_cast<char>(v & 0xFF);
            out += static_cast<char>((v >> 8) & 0xFF);
        };
        const auto u32 = [&u16](std::uint32_t v) {
            u16(v & 0xFFFF);
            u16(v >> 16);
        };
        const auto bytes = static_cast<std::uint32_t>(2 * samples.size());
        out += "RIFF";
        u32(36 + bytes);
        out += "WAVEfmt ";
        u32(16);
        u16(1);
        u16(1);
        u32(HeadlessHome::kSampleRate);
        u32(2 * HeadlessHome::kSampleRate);
        u16(2);
        u16(16);
        out += "data";
        u32(bytes);
        for (const std::int16_t s : samples)
            u16(static_cast<std::uint16_t>(s));
        return out;
    }

    fuzz::Scratch folder;
    std::filesystem::path songs;
    std::filesystem::path voice;
    std::filesystem::path missing;
};

// A number as the interpreter reads one, or none.
template <typename Number>
std::optional<Number> Read(const std::string& text) {
    Number value{};
    std::istringstream in(text);
    if (!(in >> value) || !in.eof())
        return std::nullopt;
    return value;
}

// The script with its waits cut to the time left, its microphone files the fixture's own, and
// no more than kMostLines lines.
std::string Bounded(std::string_view script, const Fixture& fixture) {
    std::string bounded;
    double left = kMostSeconds;
    int lines = 0;
    for (std::size_t start = 0; start < script.size() && lines < kMostLines; ++lines) {
        const std::size_t end = std::min(script.find('\n', start), script.size());
        std::string line(script.substr(start, end - start));
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto [command, rest] = ScenarioInterpreter::FirstWord(line);
        if (command == "wait") {
            if (const auto seconds = Read<double>(rest); seconds && *seconds > left)
                line = "wait " + std::to_string(left);
            left -= std::min(left, std::max(0.0, Read<double>(rest).value_or(0.0)));
        } else if (command == "frames") {
            if (const auto frames = Read<int>(rest); frames && *frames > left * 60)
                line = "frames " + std::to_string(static_cast<int>(left * 60));
            left -= std::min(left, std::max(0, Read<int>(rest).value_or(0)) / 60.0);
        } else if (command == "mic") {
            line =
                "mic " + (rest.find("voice") != std::string::npos ? fixture.voice : fixture.missing)
                             .string();
        } else if (command == "songs") {
            // A song folder of the fixture's own, never the machine's whole disk.
            line = "songs " + fixture.songs.string();
        }
        bounded += line;
        bounded += '\n';
    }
    return bounded;
}

void CheckDataFolder(const std::filesystem::path& data) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data))
        Check(entry.path().string().find(".unreadable") == std::string::npos,
              "the app finds every file of its own making readable");
    std::string error;
    for (const char* name : {"preferences.json", "saveEX.json"}) {
        if (std::filesystem::exists(data / name))
            Check(platform::JsonObjectFile::Read(data / name, error).has_value(),
                  "the settings and the theme save read back");
    }

    const std::filesystem::path folder = data / kRecordFolder;
    std::set<std::string> takes;
    if (std::filesystem::is_directory(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename() != kTempTake)
                takes.insert(entry.path().filename().string());
        }
    }
    const std::filesystem::path store = data / RecordingsStore::kFileName;
    std::set<std::string> recorded;
    if (std::filesystem::exists(store)) {
        std::vector<std::string> skipped;
        const auto records =
            JsonHelper::FromJson(fuzz::FileText(store).value_or(""), "store", error, skipped);
        Check(records && skipped.empty(), "the recordings store reads back whole");
        Check(!records->empty(), "a store file holds a recording");
        for (const auto& record : *records) {
            Check(recorded.insert(record->filePathRecorder).second,
                  "every record has a take of its own");
            platform::WavReader::Sound sound;
            Check(platform::WavReader::Read(folder / record->filePathRecorder, sound, error),
                  "every record's take is a readable WAV file");
        }
    }
    Check(takes == recorded, "every saved take has its record");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture fixture;
    static fuzz::Scratch installation;
    const std::filesystem::path& folder = installation.Fresh();
    const std::string script = Bounded(fuzz::AsText(data, size), fixture);
    {
        platform::MemoryLog log;
        HeadlessHome home(HeadlessHome::Options{
            .resources = fixture.songs,
            .data = folder,
            .log = log,
            .makeSynthesizer = [](platform::AudioEngine& engine,
                                  platform::Log&) -> std::unique_ptr<midi::Synthesizer> {
                return std::make_unique<SilentSynthesizer>(engine);
            }});
        std::ostringstream out;
        ScenarioRunner runner(home, out);
        std::istringstream in(script);
        runner.RunAll(in);
    }
    CheckDataFolder(folder);
    return 0;
}
