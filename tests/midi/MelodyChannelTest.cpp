// Finding the channel that plays a song's tune from where its words are sung.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "content/generator/Arranger.h"
#include "content/generator/SmfWriter.h"
#include "content/generator/SongSheet.h"
#include "midi/MelodyChannel.h"
#include "midi/MidiFile.h"
#include "midi/SongNotes.h"
#include "tests/support/SmfBuilder.h"

namespace {

namespace fs = std::filesystem;
using Ticks = std::vector<std::int64_t>;

// At 480 ticks a quarter and 120 beats a minute a tick lasts 1/960 s: the window of a note
// near its syllable is some 77 ticks.
struct Part {
    int channel;
    int pitch;
    // Absolute ticks in rising order, at least 50 apart: SongOf holds a note for 50 ticks and
    // subtracts, so a closer start would wrap round to a huge delta.
    Ticks starts;
};

midi::MidiFile SongOf(const std::vector<Part>& parts) {
    SmfBuilder builder;
    builder.AddTrack().Tempo(0, 500000).End();
    for (const Part& part : parts) {
        auto& track = builder.AddTrack();
        std::int64_t at = 0;
        for (const std::int64_t start : part.starts) {
            // Delta times count from the note off before, not from the last start: starts at 960
            // and 1200 give deltas of 960 and 190.
            track.Note(static_cast<std::uint32_t>(start - at), part.channel, part.pitch, 100)
                .NoteOff(50, part.channel, part.pitch);
            at = start + 50;
        }
        track.End();
    }
    const auto bytes = builder.Build();
    return midi::MidiFile::Load(bytes);
}

Ticks Every(std::int64_t step, int count, std::int64_t shift = 0) {
    Ticks ticks;
    for (int i = 0; i < count; ++i)
        ticks.push_back(shift + i * step);
    return ticks;
}

// Drops the first of every ofEvery ticks and keeps the others, so Keep(words, 4) leaves 12 of 16.
// ofEvery must not be zero, as it divides.
Ticks Keep(const Ticks& ticks, int ofEvery) {
    Ticks kept;
    for (std::size_t i = 0; i < ticks.size(); ++i)
        if (i % ofEvery != 0)
            kept.push_back(ticks[i]);
    return kept;
}

struct Case {
    const char* name;
    std::vector<Part> parts;
    Ticks lyrics;
    // Channel expected, counted from zero; empty where no channel may be named.
    std::optional<int> melody;
};

TEST(MelodyChannel, FollowsTheWords) {
    const Ticks words = Every(240, 16, 960);
    // The chords fall on 8 of the 16 words, the tune on all. An eighth is 240 ticks, far outside
    // the window, while a note at 900 for a word at 960 is 60 early and inside it. In the last
    // case each part meets 8 of 32 words, and the next words are 120 ticks off, so neither reaches
    // half.
    const Case cases[] = {
        {"the tune beats higher chords on the beat",
         {{1, 76, Every(480, 10, 960)}, {2, 64, words}},
         words,
         2},
        {"a doubled tune goes to the higher voice", {{3, 60, words}, {4, 72, words}}, words, 4},
        {"percussion on every word is passed over for a tune on most",
         {{9, 38, words}, {0, 60, Keep(words, 4)}},
         words,
         0},
        {"percussion alone is no melody", {{9, 38, words}}, words, std::nullopt},
        {"no words, no melody", {{0, 60, words}}, {}, std::nullopt},
        {"notes an eighth away from every word are no melody",
         {{0, 60, Every(480, 8, 1200)}},
         Every(480, 8, 960),
         std::nullopt},
        {"a note just before its syllable counts", {{5, 60, Every(240, 16, 900)}}, words, 5},
        {"a part on under half of the words is no melody",
         {{0, 60, Every(480, 8, 960)}, {1, 48, Every(480, 8, 1200)}},
         Every(120, 32, 960),
         std::nullopt},
    };
    for (const Case& c : cases) {
        const midi::MidiFile file = SongOf(c.parts);
        EXPECT_EQ(midi::FindMelodyChannel(midi::SongNotes::Of(file), c.lyrics), c.melody) << c.name;
    }
}

TEST(MelodyChannel, SungTicksAreLyricsElseTextsButTags) {
    SmfBuilder texts;
    texts.AddTrack()
        .Text(0, "@KMIDI KARAOKE FILE")
        .Text(0, "@TTitle")
        .Text(10, "Hel")
        .Text(20, "lo")
        .End();
    // The builder takes deltas and the result holds absolute ticks: 10, then 10 + 20 = 30. The two
    // texts at tick 0 start with @ and are left out.
    EXPECT_EQ(midi::SungTicks(midi::MidiFile::Load(texts.Build())), (Ticks{10, 30}));

    SmfBuilder both;
    both.AddTrack().Text(0, "Words by someone").Lyric(40, "Hel").Lyric(20, "lo").End();
    // With lyric events present, the plain text at tick 0 is left out.
    EXPECT_EQ(midi::SungTicks(midi::MidiFile::Load(both.Build())), (Ticks{40, 60}));
}

// Binary mode keeps line ends as stored. A file that can't be opened reads as an empty string,
// without an error.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(MelodyChannel, FoundInEveryShippedSong) {
    int songs = 0;
    for (const auto& entry : fs::directory_iterator(KARAOKE_SONG_SHEETS_DIR)) {
        if (entry.path().extension() != ".song")
            continue;
        ++songs;
        const SongSheet sheet = SongSheet::Parse(ReadText(entry.path()));
        const Arranger arranger(sheet, "Title", "Artist");
        // Writing the song to bytes and loading it again gives the finder what a file would hold,
        // not the arranger's own notes.
        const auto bytes =
            SmfWriter::Write(arranger.Tracks(), SongSheet::kTicksPerQuarter, arranger.EndTick());
        const midi::MidiFile file = midi::MidiFile::Load(bytes);
        EXPECT_EQ(midi::FindMelodyChannel(midi::SongNotes::Of(file), midi::SungTicks(file)),
                  Arranger::kMelodyChannel)
            << entry.path().filename();
    }
    // Without this the test would pass on a folder with no sheets, as the loop would check
    // nothing.
    EXPECT_GT(songs, 0) << "no song sheets in " << KARAOKE_SONG_SHEETS_DIR;
}

}  // namespace
