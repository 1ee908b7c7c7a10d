// How often the melody channel found from the words agrees with the track a song's author named
// as its melody or voice. For each MIDI file under the folder with sung words and such a track,
// it prints the named track's channel beside the one found, then the share that agree.
//
//   melody_agreement CORPUS_FOLDER
//
// Folders whose name holds "karaoke" (songs gathered with other karaoke players) are left out.

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "midi/MelodyChannel.h"
#include "midi/MidiFile.h"
#include "midi/SongNotes.h"

namespace fs = std::filesystem;

namespace {

// Files with fewer sung words than this are skipped before any count changes: 10 are too few, 11
// are enough.
constexpr std::size_t kLeastWords = 11;
// Meta event type 3 is the sequence or track name in the Standard MIDI File format.
constexpr std::uint8_t kTrackName = 3;
// Lower-case fragments, matched anywhere in a name, so "melod" takes in both "Melody" and
// "Melodia".
const char* const kMelodyWords[] = {"melod", "vocal", "voice", "voz",     "vox",
                                    "lead",  "canto", "solo",  "soprano", "sing"};

// Takes its own copy, as the name is lowered in place before the search. The lambda's unsigned
// char keeps bytes above 127 from reaching tolower as negative values, which is undefined.
bool NamesMelody(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(std::begin(kMelodyWords), std::end(kMelodyWords),
                       [&name](const char* word) { return name.find(word) != std::string::npos; });
}

// The channel most note-ons of the first track named as the melody play on.
std::optional<int> NamedMelodyChannel(const midi::MidiFile& file, std::string& name) {
    std::optional<int> track;
    std::map<int, std::array<int, 16>> notesOfTrack;
    for (const midi::MidiEvent& event : file.Events()) {
        // Once a track is chosen, later matching names are ignored; "first" means first in the
        // order of Events().
        if (!track && event.command == midi::command::kMeta && event.metaType == kTrackName &&
            NamesMelody(std::string(event.text))) {
            track = event.track;
            name = event.text;
        }
        // Notes are tallied for every track, since the chosen one may not be known yet. A note-on
        // with velocity 0 is a note-off in MIDI and is left out.
        if (event.command == midi::command::kNoteOn && event.data2 > 0)
            ++notesOfTrack[event.track][event.channel];
    }
    // A named track without notes gives no channel, and main then counts the file as unnamed.
    if (!track || !notesOfTrack.contains(*track))
        return std::nullopt;
    const auto& counts = notesOfTrack[*track];
    // On a tie max_element returns the earliest, so with 40 notes each on channels 2 and 5 the
    // result is 2.
    return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Channels are counted from 0 in the code and shown from 1, so 3 prints as "4".
std::string Shown(std::optional<int> channel) {
    return channel ? std::to_string(*channel + 1) : std::string("none");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: melody_agreement CORPUS_FOLDER\n");
        return 2;
    }
    const fs::path folder = argv[1];
    std::vector<fs::path> files;
    for (auto entry = fs::recursive_directory_iterator(folder);
         entry != fs::recursive_directory_iterator(); ++entry) {
        if (entry->is_directory() &&
            entry->path().filename().string().find("karaoke") != std::string::npos) {
            // Keeps the next ++entry from descending into this folder; it acts on the iterator,
            // which is why the loop holds one.
            entry.disable_recursion_pending();
            continue;
        }
        const auto extension = entry->path().extension();
        if (entry->is_regular_file() && (extension == ".mid" || extension == ".kar"))
            files.push_back(entry->path());
    }
    // Directory order is unspecified; sorting gives the same listing on each run.
    std::sort(files.begin(), files.end());

    int named = 0;
    int agreed = 0;
    int unnamedFound = 0;
    int unnamed = 0;
    std::printf("%-60s %-20s %6s %6s\n", "file", "named track", "named", "found");
    for (const fs::path& path : files) {
        // One try for each file: a refused file throws before any count is touched, and the loop
        // goes on.
        try {
            const auto bytes = ReadFile(path);
            const midi::MidiFile file = midi::MidiFile::Load(bytes);
            const auto words = midi::SungTicks(file);
            if (words.size() < kLeastWords)
                continue;
            const auto found = midi::FindMelodyChannel(midi::SongNotes::Of(file), words);
            std::string name;
            const auto expected = NamedMelodyChannel(file, name);
            if (!expected) {
                ++unnamed;
                unnamedFound += found.has_value();
                continue;
            }
            ++named;
            // An empty result never equals a channel, so finding none counts as a disagreement.
            agreed += found == expected;
            std::printf("%-60.60s %-20.20s %6s %6s%s\n",
                        path.lexically_relative(folder).string().c_str(), name.c_str(),
                        Shown(expected).c_str(), Shown(found).c_str(),
                        found == expected ? "" : "  differs");
        } catch (const midi::MidiLoadError&) {
        }
    }
    // The share is of named files alone: 3 of 4 prints 75 %, and no named files print 0 instead of
    // dividing by zero.
    std::printf("\nagreement with a track named as the melody: %d of %d files (%.0f %%)\n", agreed,
                named, named ? 100.0 * agreed / named : 0.0);
    std::printf("files with words but no such track: %d, a melody channel found in %d\n", unnamed,
                unnamedFound);
    return 0;
}
