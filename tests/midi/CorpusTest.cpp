// The third-party corpus: every file loads or is refused with MidiLoadError, what loads holds
// together, and the files agree with what the corpus manifest says of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "midi/MidiFile.h"
#include "midi/TextEncoding.h"
#include "tests/support/Corpus.h"

namespace {

namespace fs = std::filesystem;
using midi::MidiEvent;
using midi::MidiFile;
using midi::MidiLoadError;
using Bytes = std::vector<std::uint8_t>;

// Corpus paths elsewhere in these tests, from the manifest or written out by hand, are relative to
// this folder and are joined to it just before reading.
const fs::path kCorpus = CorpusFolder();

// A fatal assertion in SetUp keeps gtest from running the test body, so without the corpus a test
// fails at once instead of throwing from a directory walk or passing on empty lists.
class Corpus : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CorpusFound()); }
};

// A file that cannot be opened gives an empty vector rather than an error, so a caller that
// depends on the content has to check for that itself.
Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Directory iteration has no specified order, so the paths are sorted to make traces and failures
// come out the same from run to run.
std::vector<fs::path> CorpusFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(kCorpus)) {
        const fs::path relative = entry.path().lexically_relative(kCorpus);
        const bool notes = relative == "MANIFEST.tsv" || relative == "SOURCES.md";
        if (entry.is_regular_file() && !notes) {
            files.push_back(relative);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The member order matters: the braces in ReadManifest and in the table of exceptions fill format,
// tracks, texts, lyrics and SysEx by position.
struct Counts {
    int format = 0;
    int tracks = 0;
    int texts = 0;   // FF 01
    int lyrics = 0;  // FF 05
    int sysex = 0;
    bool operator==(const Counts&) const = default;
};

// gtest finds this through the argument's namespace and prints both sides of a failed EXPECT_EQ
// with it, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Counts& c) {
    return out << "format " << c.format << ", " << c.tracks << " tracks, " << c.texts << " texts, "
               << c.lyrics << " lyrics, " << c.sysex << " SysEx";
}

struct ManifestRow {
    std::string path;
    bool midi = false;  // the scanner found a header
    Counts counts;
    std::string notes;  // what the scanner saw wrong
};

// Cells are taken by position: 0 the path, 2 the format, 3 the tracks, 5 to 7 the text, lyric and
// SysEx counts, 10 the notes. A manifest that cannot be opened yields no rows, which is why the
// callers check the row count first.
std::vector<ManifestRow> ReadManifest() {
    std::ifstream in(kCorpus / "MANIFEST.tsv");
    std::string line;
    std::getline(in, line);  // path bytes format tracks_found division text_meta1 lyric_meta5 ...
    std::vector<ManifestRow> rows;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream cellsIn(line);
        for (std::string cell; std::getline(cellsIn, cell, '\t');) {
            cells.push_back(cell);
        }
        // getline gives no cell for an empty last column, so a row without notes comes out short;
        // padding to 11 keeps cells[10] valid.
        cells.resize(11);
        ManifestRow row{cells[0], cells[2] != "None", {}, cells[10]};
        // std::stoi throws on "None", so the numbers are converted only for rows with a header;
        // the others keep zero counts.
        if (row.midi) {
            row.counts = {std::stoi(cells[2]), std::stoi(cells[3]), std::stoi(cells[5]),
                          std::stoi(cells[6]), std::stoi(cells[7])};
        }
        rows.push_back(row);
    }
    return rows;
}

Counts CountsOf(const MidiFile& file) {
    // The counts not named here start at zero from their member initialisers, and the loop adds a
    // bool, 0 or 1, for each event.
    Counts counts{file.Format(), file.TrackCount()};
    for (const MidiEvent& event : file.Events()) {
        const bool meta = event.command == midi::command::kMeta;
        counts.texts += meta && event.metaType == midi::meta::kText;
        counts.lyrics += meta && event.metaType == midi::meta::kLyric;
        counts.sysex +=
            event.command == midi::command::kSysEx || event.command == midi::command::kSysExEscape;
    }
    return counts;
}

// What every loaded file must hold to, however damaged its bytes were.
void ExpectSound(const MidiFile& file) {
    std::vector<MidiEvent> events;
    for (const MidiEvent& event : file.Events()) {
        events.push_back(event);
    }
    EXPECT_EQ(events.size(), file.EventCount());
    // The comparison is strict, so events equal in tick and track pass in either order. Tick 96 of
    // track 1 followed by tick 96 of track 0 fails.
    const bool ordered =
        std::is_sorted(events.begin(), events.end(), [](const auto& a, const auto& b) {
            return a.tick < b.tick || (a.tick == b.tick && a.track < b.track);
        });
    EXPECT_TRUE(ordered);
    double seconds = 0;
    // An ASSERT in a helper returns from the helper alone: the first bad event ends this check and
    // marks the test failed, while LoadsSoundly goes on to return true.
    for (const MidiEvent& event : events) {
        ASSERT_GE(event.tick, 0);
        ASSERT_GE(event.track, 0);
        ASSERT_LT(event.track, file.TrackCount());
        // A channel message keeps its kind and channel apart, so a status byte 0x93 must show as
        // command 0x90 and channel 3, with both data bytes below 0x80.
        if (event.command < 0xF0) {
            ASSERT_GE(event.command, 0x80);
            ASSERT_EQ(event.command & 0x0F, 0);
            ASSERT_LT(event.channel, 16);
            ASSERT_LT(event.data1, 0x80);
            ASSERT_LT(event.data2, 0x80);
        } else if (event.command == midi::command::kMeta && event.metaType >= 1 &&
                   event.metaType <= 15) {
            ASSERT_TRUE(midi::TextEncoding::IsUtf8(event.text));
        }
        // Starting from zero, time may stand still between events but must not run backwards,
        // whatever tempos the damaged bytes hold.
        const double at = file.SecondsAt(event.tick);
        ASSERT_TRUE(std::isfinite(at));
        ASSERT_GE(at, seconds);
        seconds = at;
    }
}

// Loads, checking the result; false when the bytes were refused.
bool LoadsSoundly(const Bytes& bytes) {
    // Only MidiLoadError counts as a refusal. Any other exception leaves this function and gtest
    // reports it as a failure of the test.
    try {
        const MidiFile file = MidiFile::Load(bytes);
        ExpectSound(file);
        return true;
    } catch (const MidiLoadError& error) {
        EXPECT_GT(std::string(error.what()).size(), 10u);
        return false;
    }
}

TEST_F(Corpus, EveryFileLoadsOrIsRefused) {
    const std::vector<fs::path> files = CorpusFiles();
    ASSERT_GT(files.size(), 50u) << kCorpus;
    int loaded = 0;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        loaded += LoadsSoundly(ReadFile(kCorpus / file));
    }
    // Without a lower bound, a loader that refused everything would pass.
    EXPECT_GT(loaded, 80);
}

TEST_F(Corpus, FilesWithAHeaderLoadAndOthersAreRefused) {
    const std::vector<ManifestRow> rows = ReadManifest();
    ASSERT_GT(rows.size(), 50u) << "the corpus manifest " << kCorpus / "MANIFEST.tsv";
    for (const ManifestRow& row : rows) {
        SCOPED_TRACE(row.path);
        // The comparison works both ways: a file with a header that is refused fails, and so does
        // a file without one that loads.
        EXPECT_EQ(LoadsSoundly(ReadFile(kCorpus / row.path)), row.midi);
    }
}

// Where the loader reads more of a damaged file than the manifest's scanner did.
const std::map<std::string, std::pair<Counts, const char*>> kReadBeyondTheScanner = {
    {"drywetmidi/Invalid/Invalid Chunk Size/MORRISSETTE.You oughta know K.mid",
     {{0, 1, 4, 578, 0}, "the song after an end of track early in the chunk"}},
    {"drywetmidi/Invalid/Unknown Channel Event/chuyen_doa_quynh_huong.mid",
     {{0, 1, 0, 995, 0}, "statuses with a damaged high nibble are mended"}},
    {"jazz-soft-test-midi-files/test-illegal-message-all.mid",
     {{0, 1, 3, 0, 0}, "the text after the system messages"}},
    {"jazz-soft-test-midi-files/test-illegal-message-f4.mid",
     {{0, 1, 3, 0, 0}, "the text after the system message"}},
    {"jazz-soft-test-midi-files/test-illegal-message-fe.mid",
     {{0, 1, 3, 0, 0}, "the text after the system message"}},
    {"nfroidure-midifile/MIDIBadHeaderLength.mid",
     {{0, 1, 0, 0, 0}, "the track right after the six header bytes"}},
};

TEST_F(Corpus, CountsAgreeWithTheManifest) {
    const std::vector<ManifestRow> rows = ReadManifest();
    ASSERT_GT(rows.size(), 50u) << "the corpus manifest " << kCorpus / "MANIFEST.tsv";
    for (const ManifestRow& row : rows) {
        if (!row.midi) {
            continue;
        }
        SCOPED_TRACE(row.path + " (" + row.notes + ")");
        // Load is called without a catch here, so a refusal of a row that has a header fails the
        // test through the exception.
        const Counts counts = CountsOf(MidiFile::Load(ReadFile(kCorpus / row.path)));
        const auto beyond = kReadBeyondTheScanner.find(row.path);
        if (beyond == kReadBeyondTheScanner.end()) {
            EXPECT_EQ(counts, row.counts);
        } else {
            EXPECT_EQ(counts, beyond->second.first) << beyond->second.second;
        }
    }
}

// Cut and scrambled copies of a few corpus files, from a fixed seed.
TEST_F(Corpus, DamagedCopiesLoadOrAreRefused) {
    const char* const sources[] = {
        "tonejs-midi/bach_format0.mid",
        "midly/Clementi.mid",
        "midly/Beethoven.rmi",
        "music21/test19.mid",
        "jazz-soft-test-midi-files/test-karaoke-kar.mid",
        "drywetmidi/Valid/MultiSequence/Small/tesb_impmarch_slow.mid",
    };
    // The generator's sequence is fixed by the standard, but what the distributions make of it is
    // not, so another standard library may produce other copies from the same seed.
    std::mt19937 random(20240611);
    for (const char* source : sources) {
        SCOPED_TRACE(source);
        const Bytes original = ReadFile(kCorpus / source);
        // The arithmetic below needs content: with an empty file, size() - 1 would wrap round to a
        // huge index and the cuts from the end would go before the beginning.
        ASSERT_FALSE(original.empty());
        for (std::size_t cut = 1; cut <= 64; ++cut) {
            // Prefixes from 1/65 to 64/65 of the file, so 6500 bytes are cut to 100, 200 and so on
            // up to 6400. The second copy loses just 1 to 9 bytes at the end: 2 for cut 1, 9 for
            // cut 8, 1 for cut 9. Either outcome is accepted; LoadsSoundly still checks what
            // loads.
            const std::size_t length = original.size() * cut / 65;
            LoadsSoundly(Bytes(original.begin(), original.begin() + length));
            LoadsSoundly(Bytes(original.begin(), original.end() - cut % 9 - 1));
        }
        std::uniform_int_distribution<std::size_t> at(0, original.size() - 1);
        std::uniform_int_distribution<int> byte(0, 255);
        std::uniform_int_distribution<int> damages(1, 8);
        for (int copy = 0; copy < 300; ++copy) {
            Bytes damaged = original;
            for (int i = damages(random); i > 0; --i) {
                // Positions may repeat and a byte may be replaced by its own value, so a copy has
                // at most eight changed bytes. The range of `at` fits because nothing has been
                // erased from this copy yet.
                damaged[at(random)] = static_cast<std::uint8_t>(byte(random));
            }
            if (copy % 2 == 1) {  // lost bytes shift all that follows
                // The count is limited to what is left after `from`: with 5 drawn at the last
                // byte, one byte goes.
                const auto from = damaged.begin() + static_cast<std::ptrdiff_t>(at(random));
                damaged.erase(
                    from, from + std::min<std::ptrdiff_t>(damages(random), damaged.end() - from));
            }
            LoadsSoundly(damaged);
        }
    }
}

}  // namespace
