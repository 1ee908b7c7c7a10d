/*
 * Gathers note starts by channel, turns the lyric ticks into seconds through the song's tempo map,
 * and counts for each channel the lyrics that have a note start near them. Channels compete by
 * whole counts; the share is checked once, for the winner. SungTicks yields ticks in the form the
 * search takes.
 */
#include "midi/MelodyChannel.h"

#include <algorithm>
#include <array>
#include <vector>

#include "midi/MidiFile.h"
#include "midi/SongNotes.h"

namespace midi {

namespace {

constexpr int kChannels = 16;

struct Channel {
    std::vector<double> starts;  // in play order
    double pitchSum = 0.0;

    bool StartsNear(double seconds) const {
        // Relies on ascending starts: the first one inside or after the window decides, as later
        // ones lie further off. For a lyric at 10.0, starts 9.9 and 10.05 give 10.05, a hit.
        const auto next =
            std::lower_bound(starts.begin(), starts.end(), seconds - melody::kWindowSeconds);
        return next != starts.end() && *next <= seconds + melody::kWindowSeconds;
    }
    // Needs at least one note; the search skips empty channels before asking.
    double MeanPitch() const { return pitchSum / static_cast<double>(starts.size()); }
};

}  // namespace

std::optional<int> FindMelodyChannel(const SongNotes& song,
                                     std::span<const std::int64_t> lyricTicks) {
    if (lyricTicks.empty())
        return std::nullopt;
    std::array<Channel, kChannels> channels;
    for (const SongNotes::Note& note : song.Notes()) {
        Channel& channel = channels[note.channel % kChannels];
        channel.starts.push_back(note.startSeconds);
        channel.pitchSum += note.note;
    }
    std::vector<double> lyricSeconds;
    lyricSeconds.reserve(lyricTicks.size());
    for (const std::int64_t tick : lyricTicks)
        lyricSeconds.push_back(song.Tempo().SecondsAt(tick));

    std::optional<int> best;
    std::size_t bestHits = 0;
    for (int index = 0; index < kChannels; ++index) {
        const Channel& channel = channels[index];
        if (index == melody::kPercussionChannel || channel.starts.empty())
            continue;
        const auto hits = static_cast<std::size_t>(
            std::count_if(lyricSeconds.begin(), lyricSeconds.end(),
                          [&channel](double seconds) { return channel.StartsNear(seconds); }));
        // The test of best comes first because the tie reads its channel; equal mean pitches keep
        // the lower index.
        const bool better = !best || hits > bestHits ||
                            (hits == bestHits && channel.MeanPitch() > channels[*best].MeanPitch());
        if (better) {
            best = index;
            bestHits = hits;
        }
    }
    // Of 40 lyrics, 20 hits pass and 19 do not.
    if (!best || static_cast<double>(bestHits) < melody::kLeastShare * lyricSeconds.size())
        return std::nullopt;
    return best;
}

std::vector<std::int64_t> SungTicks(const MidiFile& file) {
    std::vector<std::int64_t> lyrics;
    std::vector<std::int64_t> texts;
    for (const MidiEvent& event : file.Events()) {
        if (event.command != command::kMeta)
            continue;
        if (event.metaType == meta::kLyric)
            lyrics.push_back(event.tick);
        else if (event.metaType == meta::kText && !event.text.starts_with('@'))
            texts.push_back(event.tick);
    }
    // A single lyric event is enough to discard all the texts.
    return lyrics.empty() ? texts : lyrics;
}

}  // namespace midi
