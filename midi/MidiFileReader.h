#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "midi/MidiFile.h"

namespace midi {

// Reads a MIDI file image the way files from the wild need: it finds the header behind a
// RIFF RMID wrapper or a short prefix, reads every track chunk present whatever the header
// claims, skips unknown chunks and junk, mends lost bytes here and there, and takes from a
// track what precedes damage it cannot mend.
class MidiFileReader {
public:
    explicit MidiFileReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Throws MidiLoadError when the bytes hold no MIDI file.
    MidiFile Read();

private:
    using Bytes = std::span<const std::uint8_t>;
    using TrackEvent = MidiFile::TrackEvent;

    // How reading one event went. kResync: bytes were lost, the message was dropped and
    // reading goes on at the status byte found in its place. A track stops at the others.
    enum class Step { kNext, kResync, kCut, kEndOfTrack, kDamaged };

    // Where the reading of one track stands; a track read in two goes keeps its state.
    struct TrackCursor {
        const std::uint8_t* at;
        std::int32_t track;
        std::int64_t tick = 0;  // of the last event read
        std::int64_t storedTick =
            0;  // of the last entry stored, which its successor's delta counts from
        std::uint8_t runningStatus = 0;
        const std::uint8_t* lastDamage = nullptr;
        int nearbyDamage = 0;  // mended damages, each close to the one before
    };

    // A text not in UTF-8, kept aside in read order to be decoded in play order once all
    // tracks are read.
    struct ForeignText {
        std::int64_t tick;
        std::uint32_t payload;  // its raw bytes; the entry after it takes the text in UTF-8
    };

    // How much has been stored, to take back what a failed try at reading on stored.
    struct Mark {
        std::size_t events;
        std::size_t payloads;
        std::size_t data;
        std::size_t carries;
        std::size_t tempoChanges;
        std::size_t foreignTexts;
    };

    Bytes LocateHeader() const;
    static Bytes RmidData(Bytes riff);
    std::size_t ReadHeader();
    void ReadChunks(std::size_t at);
    std::size_t ReadTrackChunk(std::size_t at);
    void ReadPastEarlyEnd(TrackCursor& cursor, std::size_t end);
    std::size_t ReadShortTrack(TrackCursor& cursor, std::size_t claimedEnd);

    Step ReadEvents(TrackCursor& cursor, std::size_t end);
    Step ReadEvent(TrackCursor& cursor, const std::uint8_t* end);
    Step ReadMessage(TrackCursor& cursor, const std::uint8_t*& at, const std::uint8_t* end,
                     std::int64_t tick);
    Step ReadChannelEvent(TrackCursor& cursor, const std::uint8_t*& at, const std::uint8_t* end,
                          std::int64_t tick, std::uint8_t status);
    Step ReadLengthEvent(TrackCursor& cursor, const std::uint8_t*& at, const std::uint8_t* end,
                         std::int64_t tick, std::uint8_t status);
    std::uint8_t StorePayload(const std::uint8_t* data, std::uint32_t length, std::int64_t tick,
                              std::uint8_t status, std::uint8_t metaType);
    void Store(TrackCursor& cursor, std::int64_t tick, TrackEvent event);
    static bool ToleratesDamage(TrackCursor& cursor, const std::uint8_t* at);
    std::size_t OffsetOf(const std::uint8_t* at) const {
        return static_cast<std::size_t>(at - smf_.data());
    }

    Mark Marked() const;
    void TakeBack(const Mark& mark);
    void FinishTempoMap();
    void DecodeForeignTexts();

    Bytes bytes_;
    Bytes smf_;  // the standard MIDI file within the bytes, from its header on
    MidiFile file_;
    double ticksPerSecond_ = 0;      // SMPTE time only
    std::size_t claimedTracks_ = 0;  // the track count the header gives
    std::vector<ForeignText> foreignTexts_;
    std::vector<TempoMap::Change> tempoChanges_;  // as the tracks hold them
};

}  // namespace midi
