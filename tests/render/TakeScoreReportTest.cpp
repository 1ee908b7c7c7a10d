/*
 * Checks the score report of a recorded take against a song's melody, end to end through real
 * files. Each test writes a small MIDI song and a synthesised voice into a temporary folder, then
 * has both scored and compares the printed text. The voice is a function from take time to note
 * number, so lateness, transposition and tempo are all made by changing that function.
 */
#include "render/TakeScoreReport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/WavWriter.h"
#include "tests/pitch/SyntheticVoice.h"
#include "tests/support/SmfBuilder.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kRate = 16000;

// A song of three lines of four notes at 120 beats a minute, a beat each with a rest between;
// chords on another channel.
constexpr int kNotes = 12;
// 400 of a beat's 480 ticks; at two beats a second that is 960 ticks a second, so about 0.417 s
// sung and 0.083 s of rest.
constexpr double kNoteSeconds = 400.0 / 960.0;

// Each note is a semitone above the one before, so a voice still on the previous note is off
// pitch.
int NoteOf(int i) {
    return 60 + i;
}

std::vector<std::uint8_t> Song() {
    SmfBuilder smf;
    auto& tune = smf.AddTrack();
    tune.Tempo(0, 500000);
    for (int i = 0; i < kNotes; ++i)
        tune.Lyric(0, (i % 4 == 0 && i > 0 ? "/la" : "la"))
            .Note(0, 1, NoteOf(i), 100)
            .NoteOff(400, 1, NoteOf(i))
            .Program(80, 1, 0);
    tune.End();
    // One note held under the whole tune, without lyrics of its own.
    smf.AddTrack().Note(0, 2, 48, 80).NoteOff(kNotes * 480, 2, 48).End();
    return smf.Build();
}

std::string Report(const std::filesystem::path& take, const std::filesystem::path& song,
                   double correction = 0.0, const midi::SongTuning& tuning = {}) {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    std::string error;
    const bool printed = render::TakeScoreReport::Print(take, song, tuning, correction, out, error);
    // Closing flushes the stream and settles text and size, so it must come before they are read;
    // the buffer is then ours to free.
    std::fclose(out);
    std::string report(text, size);
    std::free(text);
    return printed ? report : "error: " + error;
}

TEST(TakeScoreReportTest, ScoresATakeFileAgainstTheSongsMelodyPerLine) {
    TempFolder folder;
    const auto song = folder.Path() / "song.mid";
    const auto bytes = Song();
    std::ofstream(song, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // The first line sung on its notes, the second an octave lower and a semitone sharp, the
    // third not at all; all 0.25 s late.
    const auto voice = synthetic::Voice(7.0, kRate, synthetic::Wave::Sung, [&](double t) {
        // At t = 2.5 the song time is 2.25, so i is 4 and the voice sings 64 - 11 = 53.
        const double songTime = t - 0.25;
        const int i = static_cast<int>(std::floor(songTime / 0.5));
        if (songTime < 0.0 || i >= 8 || songTime - i * 0.5 >= kNoteSeconds)
            return 0.0;
        return i < 4 ? NoteOf(i) : NoteOf(i) - 11.0;
    });
    const auto take = folder.Path() / "take.wav";
    std::string error;
    ASSERT_TRUE(platform::WavWriter::WriteFile(take, voice, kRate, 1, error)) << error;

    EXPECT_EQ(Report(take, song, 0.25),
              "score\t33.3\nline\t1\t100.0\nline\t2\t0.0\nline\t3\t0.0\n");
    // Uncorrected, the first line is heard on its notes for 40 % of their time.
    const std::string uncorrected = Report(take, song);
    // Sung 0.25 s late, a note of 0.417 s overlaps its place by 0.167 s, which is 40 %.
    EXPECT_NE(uncorrected.find("\nline\t1\t40."), std::string::npos) << uncorrected;

    EXPECT_EQ(Report(folder.Path() / "none.wav", song).rfind("error: ", 0), 0u);
    EXPECT_EQ(Report(take, take).rfind("error: ", 0), 0u);
}

TEST(TakeScoreReportTest, ScoresOnTheMelodyInTheKeyAndTempoTheTakeWasSungTo) {
    TempFolder folder;
    const auto song = folder.Path() / "song.mid";
    const auto bytes = Song();
    std::ofstream(song, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Every note sung three semitones down at 80 % of the tempo.
    const midi::SongTuning sungTo{-3, 80};
    const auto voice = synthetic::Voice(8.0, kRate, synthetic::Wave::Sung, [&](double t) {
        // The song's 6 s stretch to 7.5 s of take, which fits in the 8 s recorded.
        const double songTime = t * 0.8;
        const int i = static_cast<int>(std::floor(songTime / 0.5));
        if (i >= kNotes || songTime - i * 0.5 >= kNoteSeconds)
            return 0.0;
        return NoteOf(i) - 3.0;
    });
    const auto take = folder.Path() / "take.wav";
    std::string error;
    ASSERT_TRUE(platform::WavWriter::WriteFile(take, voice, kRate, 1, error)) << error;

    // Only the matching key and tempo must score near full; the others have upper bounds, since
    // one right setting may still earn something.
    const struct {
        midi::SongTuning tuning;
        double lowest;
        double highest;
    } cases[] = {
        {sungTo, 98.0, 100.0},
        {{}, 0.0, 30.0},
        {{-3, 100}, 0.0, 60.0},
        {{0, 80}, 0.0, 5.0},
    };
    for (const auto& c : cases) {
        const std::string report = Report(take, song, 0.0, c.tuning);
        double score = -1.0;
        // An error text doesn't match the format, so a failed report stops the test here and is
        // shown.
        ASSERT_EQ(std::sscanf(report.c_str(), "score\t%lf", &score), 1) << report;
        EXPECT_GE(score, c.lowest) << c.tuning.key << " " << c.tuning.tempoPercent;
        EXPECT_LE(score, c.highest) << c.tuning.key << " " << c.tuning.tempoPercent;
    }
}

}  // namespace
