// fuzz-seeds RESOURCES SCENARIOS OUT: the seed corpus of every fuzz target, one folder each in
// OUT: the shipped songs, lyric texts and catalogue of the resource store RESOURCES, the
// scenario scripts of SCENARIOS, and a few small files made here. For the scenario target it
// also writes OUT/scenario.dict, its commands on every element name of the home scene.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless/HeadlessHome.h"
#include "app/headless/ScenarioRunner.h"
#include "core/CryptoHelper.h"
#include "platform/headless/MemoryLog.h"
#include "recording/JsonHelper.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/scenarios/support/SilentSynthesizer.h"
#include "tests/scenarios/support/SongFolder.h"
#include "tests/support/SmfBuilder.h"

namespace {
using core::CryptoHelper;
using recording::ItemRecord;
using recording::JsonHelper;

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class Seeds {
public:
    // Missing parent folders are created as well, and a folder that already exists is used as it
    // is.
    Seeds(fs::path out, const std::string& target) : folder_(std::move(out) / target) {
        fs::create_directories(folder_);
    }
    void Add(const std::string& name, std::string_view content) const {
        fuzz::WriteText(folder_ / name, content);
    }
    void Add(const std::string& name, const Bytes& content) const {
        // The view borrows the bytes of content and is used only during this call.
        Add(name, std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));
    }
    void CopyFrom(const fs::path& file, const std::string& name) const {
        // A file that cannot be read gives an empty seed instead of stopping the run.
        Add(name, fuzz::FileText(file).value_or(""));
    }

private:
    fs::path folder_;
};

// A missing folder gives an empty list, and subfolders are not searched. The directory iterator
// promises no order, so numbers given to the files by callers can differ between machines.
std::vector<fs::path> FilesEndingIn(const fs::path& folder, const std::string& ending) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder))
        return files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().string().ends_with(ending))
            files.push_back(entry.path());
    }
    return files;
}

void MidiSeeds(const fs::path& resources, const Seeds& seeds) {
    int n = 0;
    for (const fs::path& song : FilesEndingIn(resources / "Midis", ".mid.bytes")) {
        // The shipped songs are stored scrambled, so the seed is the decrypted content, not a copy
        // of the file. Numbering starts at shipped1.mid.
        const std::string scrambled = fuzz::FileText(song).value_or("");
        seeds.Add("shipped" + std::to_string(++n) + ".mid",
                  CryptoHelper::DecryptToBytes(Bytes(scrambled.begin(), scrambled.end())));
    }
    SmfBuilder single(0, 96);
    single.AddTrack()
        .Tempo(0, 600000)
        .Lyric(0, "Hel")
        .Lyric(48, "lo")
        .Note(0, 0, 60, 100)
        .NoteOff(96, 0, 60)
        .End();
    seeds.Add("format0.mid", single.Build());

    // The first track carries only tempo and text, the second the notes. Tempos are microseconds a
    // quarter note, so the change from 500000 to 250000 goes from 120 to 240 beats a minute.
    SmfBuilder tracks(1, 480);
    tracks.AddTrack().Tempo(0, 500000).Text(0, "@TTitle").Tempo(960, 250000).End();
    // Meta type 5 is a lyric. Its last byte, E9, is an accented e in Latin-1 but not valid UTF-8
    // on its own.
    tracks.AddTrack()
        .Program(0, 1, 24)
        .Note(0, 1, 64, 90)
        .Meta(0, 5, "caf\xE9")
        .NoteOff(480, 1, 64)
        .End();
    const Bytes multi = tracks.Build();
    seeds.Add("format1.mid", multi);

    // A RIFF RMID wrapper around it.
    Bytes rmid = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'R', 'M', 'I', 'D'};
    midi::SmfFormat::PutChunk(rmid, "data", multi);
    // A RIFF size leaves out the tag and the size field itself, hence the 8. It is taken after the
    // data chunk is appended and written low byte first over the four zeros at offset 4: a size of
    // 291, hex 123, becomes 23 01 00 00.
    const auto riffSize = static_cast<std::uint32_t>(rmid.size() - 8);
    for (int i = 0; i < 4; ++i)
        rmid[4 + i] = static_cast<std::uint8_t>(riffSize >> (8 * i));
    seeds.Add("rmid.mid", rmid);

    // SMPTE time, running status and a SysEx message, written by hand.
    Bytes smpte;
    // The division is in the SMPTE form: the high byte E7 is -25 as a signed byte, for 25 frames a
    // second, and the low byte 28 is 40 ticks a frame, so a tick lasts one millisecond.
    midi::SmfFormat::PutHeader(smpte, 0, 1, 0xE728);
    const Bytes body = {0x00, 0x90, 0x3C, 0x40, 0x10, 0x3E, 0x40, 0x00, 0xF0, 0x03, 0x7E,
                        0x09, 0xF7, 0x20, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00};
    midi::SmfFormat::PutChunk(smpte, "MTrk", body);
    seeds.Add("smpte.mid", smpte);
}

void LyricSeeds(const fs::path& resources, const Seeds& seeds) {
    int n = 0;
    for (const fs::path& text : FilesEndingIn(resources / "Midis", ".txt"))
        seeds.CopyFrom(text, "shipped" + std::to_string(++n) + ".txt");
    // The lines cover broken and nested tags, the largest unsigned 32-bit number, leading zeros,
    // spaces around the words and a line without words. The numbers do not rise throughout, and
    // only the last line ends in CR LF.
    seeds.Add("marks.txt",
              "11457 <b>Love <<b>me\n11500 a<b\n0 zero\n4294967295 last\n007 padded\n"
              "11600  spaced  \n11700 \n12000 \xC3\xA9t\xC3\xA9\r\n");
}

void CatalogueSeeds(const fs::path& resources, const Seeds& seeds) {
    seeds.CopyFrom(resources / "list_data.txt", "shipped.txt");
    // The rows have an empty last field, accented capitals with a CR LF end, five fields, two
    // fields, commas alone, and no newline at the end. The literal is split before the D because a
    // hex escape takes every hex digit that follows, so the D would join the 93.
    seeds.Add("small.txt",
              "name,artist,filemidi,urlmidi\nLove Me Tender,Elvis Presley,song1.mid,\n"
              "\xC3\x80 BOUT \xC3\x89T\xC3\x89,\xC5\x81\xC3\x93"
              "D\xC5\xB9,a.mid,http://x\r\n"
              "too,many,commas,in,here\nfew,commas\n,,,\nlast,line,no,end");
}

// The index is also the last digit of the date in the file name, so 1 gives
// Record_20260101_120000.wav. It has to stay between 1 and 9 for the date to keep eight digits.
std::shared_ptr<ItemRecord> Record(int index, const std::string& title) {
    auto record = std::make_shared<ItemRecord>();
    record->index = index;
    record->title = title;
    record->artist = "Artist";
    record->filePathRecorder = "Record_2026010" + std::to_string(index) + "_120000.wav";
    record->fileMidi = "Midis/song" + std::to_string(index) + ".mid";
    record->volMidi = 0.7f;
    record->volRecord = 1.0f;
    record->correction = -0.25f;
    record->dateTime = "2026/01/01 12:00:00";
    return record;
}

void RecordingSeeds(const Seeds& seeds) {
    seeds.Add("two.json",
              JsonHelper::ToJson({Record(1, "Love Me Tender"), Record(2, "Cr\xC3\xA9")}));
    seeds.Add("empty.json", R"({"Items":[]})");
    seeds.Add("refused.json",
              R"({"Items":[{"index":3,"filePathRecorder":"../x.wav"},{"index":"4"},7,)"
              R"({"title":"\u00e9\ud83c\udfa4","volMidi":1e3,"correction":-1}]})");
    // Items is an object here instead of an array, next to a key that the other seeds do not have.
    seeds.Add("other.json", R"({"Items":{"index":1},"More":[[{}]]})");
}

void WavSeeds(const Seeds& seeds) {
    // The value of bits goes only into the header: samples are written as 16-bit words whatever it
    // says, so an 8-bit file packs two samples into each word.
    const auto wav = [](int channels, int bits, const std::vector<std::int16_t>& samples,
                        bool extraChunk) {
        // The RIFF size is not read.
        std::string out("RIFF\0\0\0\0WAVE", 12);
        // WAV numbers are stored low byte first: 22050, hex 5622, is written as 22 56.
        const auto u16 = [&out](unsigned v) {
            out += static_cast<char>(v & 0xFF);
            out += static_cast<char>((v >> 8) & 0xFF);
        };
        const auto u32 = [&u16](std::uint32_t v) {
            u16(v & 0xFFFF);
            u16(v >> 16);
        };
        // The chunk has an odd size, so RIFF asks for a padding byte that the size does not count.
        // A reader that skips only 3 bytes would look for the next tag one byte early.
        if (extraChunk) {
            out += "LIST";
            u32(3);
            out += "abc";
            // The zero is added as a char, because appending it as a string literal would add
            // nothing.
            out += '\0';
        }
        out += "fmt ";
        u32(16);
        u16(1);
        u16(static_cast<unsigned>(channels));
        u32(22050);
        // Bytes a second, then bytes a frame: 16-bit stereo gives 22050 * 2 * 16 / 8 = 88200 and 2
        // * 16 / 8 = 4.
        u32(static_cast<std::uint32_t>(22050 * channels * bits / 8));
        u16(static_cast<unsigned>(channels * bits / 8));
        u16(static_cast<unsigned>(bits));
        out += "data";
        u32(static_cast<std::uint32_t>(2 * samples.size()));
        for (const std::int16_t s : samples)
            u16(static_cast<std::uint16_t>(s));
        return out;
    };
    seeds.Add("mono.wav", wav(1, 16, {0, 1, -1, 32767, -32768, 1000}, false));
    // Seven samples over two channels make three whole frames and a left sample without its right
    // one: 14 bytes of data, not a multiple of the 4-byte frame.
    seeds.Add("stereo.wav", wav(2, 16, {100, -100, 32767, 32767, -32768, 0, 5}, true));
    // The one word is written as the bytes 80 7F, which are two 8-bit samples, 128 and 127, around
    // the middle of the range.
    seeds.Add("eight-bit.wav", wav(1, 8, {0x7F80}, false));
}

void SettingSeeds(const Seeds& preferences, const Seeds& themeSave) {
    preferences.Add(
        "preferences.json",
        "{\n  \"ChangeSkinsCount\": 2,\n  \"PPPanel\": -1,\n  \"ShowTutorListSong\": 0,\n"
        "  \"Most\": 2147483647,\n  \"PrivacyPolicyAddress\": \"https://example.org/p\",\n"
        "  \"Window\": {\"w\": 800.5, \"h\": [1, null, true]}\n}\n");
    preferences.Add("empty.json", "{}");
    // The second object, tutorial, stands for data of another owner in the same file, which saving
    // the theme must not lose.
    themeSave.Add(
        "saveEX.json",
        R"({"theme_manager":{"active_theme_index":3,"unlocked_themes":["Autumn","Ocean"]},)"
        R"("tutorial":{"shown":1,"steps":[1,2]}})");
    themeSave.Add("empty.json", "{}");
}

// Records two takes, lists them, edits one and deletes the other.
constexpr const char* kTakesScript = R"(mic voice.wav
press Consent/Accept
press ListSong/Scroll/row0/Play
wait 1
press Player/Record
wait 1
press Player/Record
frames 2
press RecordStop/Save
wait 1
press Player/Record
wait 1
press Player/Record
frames 2
press RecordStop/Save
back
press ListSong/Menu
press Menu/Recordings
wait 1
press ListRecord/Scroll/row0/Play
wait 1
press ListRecord/Scroll/row0/Setting
slide RecordStop/Correction 0.5
press RecordStop/Save
press ListRecord/Scroll/row1/Delete
press ListRecord/Scroll/row1/delete_panel/Yes
)";

// A dictionary line: the text as a quoted libFuzzer token.
std::string Token(const std::string& text) {
    std::string token = "\"";
    for (const char c : text) {
        // Quotes and backslashes would end or alter the quoted token, and control characters would
        // break its line, so they become hex escapes: a newline turns into \x0A. Without the cast,
        // bytes from 80 up would be negative where char is signed and would be escaped too.
        if (c == '"' || c == '\\' || c == '\n' || static_cast<unsigned char>(c) < 0x20) {
            // Room for the backslash, the x, two hex digits and the closing zero.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
            token += escaped;
        } else {
            token += c;
        }
    }
    return token + "\"\n";
}

// Every element name the takes script brings on the home scene, as commands for the dictionary.
void ScenarioSeeds(const fs::path& scenarios, const fs::path& out, const Seeds& seeds) {
    for (const fs::path& script : FilesEndingIn(scenarios, ".scenario"))
        seeds.CopyFrom(script, script.filename().string());
    seeds.Add("takes.scenario", kTakesScript);

    fuzz::Scratch scratch;
    const fs::path& folder = scratch.Fresh();
    WriteSongFolder(folder / "songs", SampleSongs());
    std::ostringstream names;
    {
        // The log is declared before the home that refers to it and so outlives it.
        platform::MemoryLog log;
        HeadlessHome home(HeadlessHome::Options{
            .resources = folder / "songs",
            .data = folder / "data",
            .log = log,
            .makeSynthesizer = [](platform::AudioEngine& engine,
                                  platform::Log&) -> std::unique_ptr<midi::Synthesizer> {
                return std::make_unique<SilentSynthesizer>(engine);
            }});
        ScenarioRunner runner(home, names);
        // The takes script ends in a newline, so names becomes a command on a line of its own, run
        // after the script has opened its panels.
        std::istringstream script(std::string(kTakesScript) + "names\n");
        runner.RunAll(script);
    }
    std::string dictionary;
    // Each token ends in a newline, so that inserting it at the start of a line gives a whole
    // command.
    for (const char* command :
         {"back", "state", "calls", "names", "launch", "background", "theme", "wait 1", "wait 0.5",
          "frames 1", "frames 30", "mic voice.wav", "seed 7", "theme Autumn", "songs mine",
          "host JavaReceiverAds receiveOnRewardLoaded ready",
          "host JavaReceiverAds receiveOnRewardClosed sukses",
          "host JavaReceiverAds receiveOnDataApp ", "type ListSong/SearchBox lo"})
        dictionary += Token(std::string(command) + "\n");
    std::string name;
    std::istringstream lines(names.str());
    while (std::getline(lines, name)) {
        // The stream holds what the runner printed during the entire script, not just the answer
        // to names, so blank lines and error lines are passed over.
        if (name.empty() || name.starts_with("error:"))
            continue;
        // Each name gets all three commands, whatever kind of element it is.
        dictionary += Token("press " + name + "\n");
        dictionary += Token("show " + name + "\n");
        dictionary += Token("slide " + name + " 0.5\n");
    }
    // The dictionary goes beside the corpus folders, not into one, so it is not taken for a seed.
    // OUT exists by now, because making the Seeds object created a folder below it.
    fuzz::WriteText(out / "scenario.dict", dictionary);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: fuzz-seeds RESOURCES SCENARIOS OUT\n");
        return 2;
    }
    const fs::path resources = argv[1];
    const fs::path out = argv[3];
    // Tested before any Seeds object is made, so a wrong RESOURCES path leaves OUT untouched.
    if (!fs::exists(resources / "list_data.txt")) {
        std::fprintf(stderr, "fuzz-seeds: no resource store in %s\n", argv[1]);
        return 1;
    }
    MidiSeeds(resources, Seeds(out, "midi_file"));
    LyricSeeds(resources, Seeds(out, "lyrics"));
    CatalogueSeeds(resources, Seeds(out, "catalogue"));
    RecordingSeeds(Seeds(out, "recordings_store"));
    WavSeeds(Seeds(out, "wav_reader"));
    SettingSeeds(Seeds(out, "preferences"), Seeds(out, "theme_save"));
    // The scenarios folder is not tested beforehand: if it is missing, only the script built in
    // here is added.
    ScenarioSeeds(argv[2], out, Seeds(out, "scenario"));
    return 0;
}
