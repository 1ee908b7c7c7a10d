/*
 * Scores a take against a song's melody and prints the result as tab-separated lines. The song
 * supplies the notes, the ticks at which words are sung and the line starts, which become a melody
 * in the key and tempo of the tuning; the take supplies pitch points, and the two meet in the
 * score. Printing starts only once the whole score is computed, so a file that cannot be read
 * leaves the output untouched.
 */
#include "render/TakeScoreReport.h"

#include <vector>

#include "core/MidiLyrics.h"
#include "midi/MelodyChannel.h"
#include "midi/MidiFile.h"
#include "midi/SongNotes.h"
#include "pitch/PitchTracker.h"
#include "pitch/SongMelody.h"
#include "pitch/TakeScore.h"
#include "platform/FileRequests.h"
#include "platform/WavReader.h"

namespace render {

namespace {

// One decimal, so 87.26 becomes "87.3"; a missing value stays apart from a true "0.0".
std::string Percent(const std::optional<double>& value) {
    if (!value)
        return "-";
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", *value);
    return text;
}

}  // namespace

bool TakeScoreReport::Print(const std::string& takeFile, const std::string& songFile,
                            const midi::SongTuning& tuning, double correction, std::FILE* out,
                            std::string& error) {
    platform::WavReader::Sound take;
    if (!platform::WavReader::Read(takeFile, take, error))
        return false;
    std::vector<std::uint8_t> bytes;
    if (!platform::ReadWholeFile(songFile, bytes, error))
        return false;
    // The file readers report failure by returning false, the song's parser by throwing; the catch
    // below turns the second into the first.
    try {
        const midi::MidiFile file = midi::MidiFile::Load(bytes);
        const std::vector<std::int64_t> sung = midi::SungTicks(file);
        const pitch::SongMelody melody =
            pitch::SongMelody::Of(midi::SongNotes::Of(file), sung,
                                  pitch::SongMelody::LineStartTicks(
                                      core::MidiLyrics::Text(core::MidiLyrics::Events(file))))
                .Played(tuning);
        const auto points = pitch::PitchTracker::Track(take.samples, take.sampleRate);
        const pitch::TakeScore score =
            pitch::TakeScore::Of(melody.notes, melody.lineStarts, points, correction);
        std::fprintf(out, "score\t%s\n", Percent(score.total).c_str());
        for (std::size_t i = 0; i < score.lines.size(); ++i)
            std::fprintf(out, "line\t%zu\t%s\n", i + 1, Percent(score.lines[i]).c_str());
    } catch (const midi::MidiLoadError& e) {
        error = songFile + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace render
