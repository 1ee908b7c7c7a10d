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

    // How reading one event went. kResync: bytes were lost, the message was dropped and
    // reading goes on at the status byte found in its place. A track stops at the others.
    enum class Step { kNext, kResync, kCut, kEndOfTrack, kDamaged };

    // An event as read from its track, its data still in the file: tracks are merged in
    // this small form, and the events made once in their final order.
    struct TrackEvent {
        std::int64_t tick;
        std::uint32_t dataAt;  // meta and SysEx events: their data in the file
        std::uint32_t dataLength;
        std::int32_t track;
        std::uint8_t status;  // channel events with their channel; F0, F7 or FF
        std::uint8_t metaType;
        std::uint8_t data1;
        std::uint8_t data2;
    };

    // Where the reading of one track stands; a track read in two goes keeps its state.
    struct TrackCursor {
        const std::uint8_t* at;
        std::int32_t track;
        std::int64_t tick = 0;
        std::uint8_t runningStatus = 0;
        const std::uint8_t* lastDamage = nullptr;
        int nearbyDamage = 0;  // mended damages, each close to the one before
    };

    // An event's tick and its place in read_, as the merge sorts them.
    struct TickIndex {
        std::uint64_t tick;
        std::uint32_t index;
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
    Step ReadChannelEvent(const TrackCursor& cursor, const std::uint8_t*& at,
                          const std::uint8_t* end, std::int64_t tick, std::uint8_t status);
    Step ReadLengthEvent(const TrackCursor& cursor, const std::uint8_t*& at,
                         const std::uint8_t* end, std::int64_t tick, std::uint8_t status);
    static bool ToleratesDamage(TrackCursor& cursor, const std::uint8_t* at);
    std::size_t OffsetOf(const std::uint8_t* at) const {
        return static_cast<std::size_t>(at - smf_.data());
    }

    bool TracksFollowEachOther() const;
    std::vector<TickIndex> MergedOrder() const;
    static void SortByTick(std::span<TickIndex> events);
    void MakeEvents();
    void MergeTracks(std::vector<MidiEvent>& events, std::vector<MidiEvent*>& foreignTexts);
    void MakeEvent(const TrackEvent& read, MidiEvent& event, std::vector<MidiEvent*>& foreignTexts);
    void MakeDataEvent(const TrackEvent& read, MidiEvent& event,
                       std::vector<MidiEvent*>& foreignTexts);
    void AddTempo(const MidiEvent& event);
    static void DecodeForeignTexts(const std::vector<MidiEvent*>& events);

    Bytes bytes_;
    Bytes smf_;  // the standard MIDI file within the bytes, from its header on
    MidiFile file_;
    double ticksPerSecond_ = 0;           // SMPTE time only
    std::vector<TrackEvent> read_;        // events of all tracks, track after track
    std::vector<std::size_t> trackEnds_;  // end of each track's events in read_
    std::size_t claimedTracks_ = 0;       // the track count the header gives
};

}  // namespace midi
