#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace midi {

class MidiFile;
class SongNotes;

// The channel that plays the song's tune: the one whose notes start where the words are sung.
// Each channel scores the share of lyric events with one of its note-ons within kWindowSeconds;
// the best share wins, a tie going to the channel of the higher mean pitch. A song whose best
// channel scores below kLeastShare, or that has no lyric events, has no melody channel. The
// percussion channel (channel 10, index 9) is never the melody.
std::optional<int> FindMelodyChannel(const SongNotes& song,
                                     std::span<const std::int64_t> lyricTicks);

// The ticks where the file's words are sung: its lyric events (FF 05) or, in a file without
// any, its text events (FF 01) but the Soft Karaoke tags starting with '@'.
std::vector<std::int64_t> SungTicks(const MidiFile& file);

namespace melody {
constexpr double kWindowSeconds = 0.08;
constexpr double kLeastShare = 0.5;
constexpr int kPercussionChannel = 9;
}  // namespace melody

}  // namespace midi
