/*
 * Builds the note list in one pass over the events: `sounding` holds, for each channel and key,
 * the index of the note still open, and closing a note fills in its end through the tempo map,
 * which is therefore set first.
 */
#include "midi/SongNotes.h"

#include <array>

#include "midi/MidiFile.h"

namespace midi {

namespace {

constexpr std::size_t kChannels = 16;
constexpr std::size_t kKeys = 128;
constexpr std::size_t kSilent = static_cast<std::size_t>(-1);

}  // namespace

SongNotes SongNotes::Of(const MidiFile& file) {
    SongNotes song;
    song.tempo_ = file.Tempo();
    // The note each key of each channel sounds, as an index into the notes.
    std::array<std::size_t, kChannels * kKeys> sounding;
    sounding.fill(kSilent);
    const auto end = [&song](std::size_t& index, std::int64_t tick) {
        // A note-off for a silent key changes nothing; closing an open note also marks its key
        // silent, through the reference.
        if (index == kSilent)
            return;
        Note& note = song.notes_[index];
        note.endTick = tick;
        note.endSeconds = song.tempo_.SecondsAt(tick);
        index = kSilent;
    };
    std::int64_t lastTick = 0;
    for (const MidiEvent& event : file.Events()) {
        lastTick = event.tick;
        const bool on = event.command == command::kNoteOn;
        if (!on && event.command != command::kNoteOff)
            continue;
        // Channel 2, key 60 is slot 2 * 128 + 60 = 316.
        std::size_t& key = sounding[event.channel * kKeys + event.data1];
        end(key, event.tick);
        if (on && event.data2 > 0) {
            // Taken before the push, this is the new note's index, and it stays valid when the
            // vector grows.
            key = song.notes_.size();
            const double seconds = song.tempo_.SecondsAt(event.tick);
            song.notes_.push_back({event.channel, event.data1, event.data2, event.tick, event.tick,
                                   seconds, seconds});
        }
    }
    for (std::size_t& key : sounding)
        end(key, lastTick);
    return song;
}

}  // namespace midi
