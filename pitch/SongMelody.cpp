/*
 * Cuts the tune to score out of a song's notes, finds where its lyric lines begin and fits both to
 * a playback's tempo and key. LineStartTicks reads ticks from the lyric text in the form that Of
 * takes, Of turns ticks into seconds through the song's tempo, and Played derives a second melody
 * from that result without changing it.
 */
#include "pitch/SongMelody.h"

#include <algorithm>

#include "core/LyricFormat.h"
#include "midi/KeyShift.h"
#include "midi/MelodyChannel.h"

namespace pitch {

SongMelody SongMelody::Of(const midi::SongNotes& song, std::span<const std::int64_t> sungTicks,
                          std::span<const std::int64_t> lineStartTicks) {
    SongMelody melody;
    for (const std::int64_t tick : lineStartTicks)
        melody.lineStarts.push_back(song.Tempo().SecondsAt(tick));
    const std::optional<int> channel = midi::FindMelodyChannel(song, sungTicks);
    // The line starts are filled in by now, so they are returned even without notes. Empty ticks
    // must stop here, because minmax_element would give end iterators, which may not be
    // dereferenced.
    if (!channel || sungTicks.empty())
        return melody;
    // A note begun just before its word is sung with it; the tune's notes before the first word
    // and after the last are the band's.
    const auto [firstTick, lastTick] = std::minmax_element(sungTicks.begin(), sungTicks.end());
    const double first = song.Tempo().SecondsAt(*firstTick) - midi::melody::kWindowSeconds;
    const double last = song.Tempo().SecondsAt(*lastTick) + midi::melody::kWindowSeconds;
    // The start alone decides, so a note begun inside the window keeps its whole length even where
    // it ends after `last`.
    for (const midi::SongNotes::Note& note : song.Notes())
        if (note.channel == *channel && note.startSeconds >= first && note.startSeconds <= last)
            melody.notes.push_back({note.startSeconds, note.endSeconds, note.note});
    return melody;
}

std::vector<std::int64_t> SongMelody::LineStartTicks(std::string_view lyricText) {
    std::vector<std::int64_t> starts;
    while (!lyricText.empty()) {
        const auto end = std::min(lyricText.find('\n'), lyricText.size());
        const auto line = core::LyricFormat::ParseLine(lyricText.substr(0, end));
        // After a last line without a newline, end + 1 lies past the text, and remove_prefix may
        // not go beyond its size.
        lyricText.remove_prefix(std::min(end + 1, lyricText.size()));
        if (line && (starts.empty() ||
                     line->text.find(core::LyricFormat::kLineBreak) != std::string_view::npos))
            starts.push_back(line->time - core::LyricFormat::kTimeOffset);
    }
    return starts;
}

SongMelody SongMelody::Played(const midi::SongTuning& tuning) const {
    // At 50 percent the factor is 2, so a note from 3 s to 4 s sounds from 6 s to 8 s.
    const double stretch = 100.0 / tuning.tempoPercent;
    SongMelody played;
    for (const double start : lineStarts)
        played.lineStarts.push_back(start * stretch);
    // The melody channel is never the percussion's, so any channel other than it shifts.
    constexpr int kMelodicChannel = 0;
    for (const MelodyNote& note : notes) {
        const int shifted = midi::ShiftedNote(kMelodicChannel, note.note, tuning.key);
        if (shifted >= 0)
            played.notes.push_back(
                {note.startSeconds * stretch, note.endSeconds * stretch, shifted});
    }
    return played;
}

}  // namespace pitch
