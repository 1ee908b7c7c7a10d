/*
 * Builds Standard MIDI Files in memory and checks what MidiFile::Load makes of them: events,
 * merged order, tempo map, mended damage, refusals and text encodings. Meta, Tempo and plain byte
 * lists are joined into track bodies, Track and Header wrap these in chunks, and Smf sets a header
 * before them. On the way back, EventsOf, Describe and Texts turn a loaded file into values that
 * can be compared and that print readably when a test fails. Where damage is the point,
 * ChunkClaiming and Header can write a length that does not fit the body.
 */
#include "midi/MidiFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "midi/SmfFormat.h"
#include "tests/support/LegacyText.h"

namespace {

using midi::MidiEvent;
using midi::MidiFile;
using midi::MidiLoadError;
using Bytes = std::vector<std::uint8_t>;

// Files are put together byte by byte, so each test shows the bytes that matter.
Bytes Join(std::initializer_list<Bytes> parts) {
    // A braced list such as {0} is a vector of that one byte, while Bytes(12, 0x90) in parentheses
    // is twelve copies. The tests use both forms side by side.
    Bytes joined;
    for (const Bytes& part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}

// A plain literal ends at its first zero byte, so callers with zeros inside pass a string_view
// with its length.
Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// A chunk that claims the length given, whatever its body holds.
Bytes ChunkClaiming(std::string_view id, std::uint32_t length, const Bytes& body) {
    Bytes chunk;
    midi::SmfFormat::PutChunkHeader(chunk, id, length);
    return Join({chunk, body});
}

Bytes Chunk(std::string_view id, const Bytes& body) {
    Bytes chunk;
    midi::SmfFormat::PutChunk(chunk, id, body);
    return chunk;
}

Bytes BigEndian32(std::uint32_t value) {
    Bytes out;
    midi::SmfFormat::Put32(out, value);
    return out;
}

Bytes LittleEndian32(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

// The six bytes of a header chunk, which may claim another length.
Bytes Header(int format, int tracks, int division = 96, std::uint32_t length = 6) {
    Bytes header;
    midi::SmfFormat::PutHeader(header, static_cast<std::uint16_t>(format),
                               static_cast<std::uint16_t>(tracks),
                               static_cast<std::uint16_t>(division));
    // PutHeader writes a whole chunk. Its first 8 bytes, the id and length, are cut off so that
    // the six bytes of fields can go under the length asked for: Header(0, 1, 96, 22) claims 22
    // and still holds 6.
    const Bytes fields(header.begin() + 8, header.end());
    return ChunkClaiming("MThd", length, fields);
}

Bytes Track(const Bytes& body) {
    return Chunk("MTrk", body);
}

Bytes Smf(int format, std::initializer_list<Bytes> trackBodies, int division = 96) {
    Bytes file = Header(format, static_cast<int>(trackBodies.size()), division);
    for (const Bytes& body : trackBodies) {
        file = Join({file, Track(body)});
    }
    return file;
}

// The delta and the length are one byte each and must stay below 0x80; a set high bit would make
// the reader take the next byte as part of the number.
Bytes Meta(std::uint8_t delta, std::uint8_t type, std::string_view data) {
    return Join({{delta, 0xFF, type, static_cast<std::uint8_t>(data.size())}, Text(data)});
}

// The delta comes as raw bytes because it may take more than one: 0x87 0x40 is 7 * 128 + 64 = 960.
// The tempo keeps its low 24 bits, high byte first, so 500000 becomes 07 A1 20.
Bytes Tempo(std::initializer_list<std::uint8_t> delta, std::uint32_t microseconds) {
    return Join(
        {delta,
         {0xFF, 0x51, 3, static_cast<std::uint8_t>(microseconds >> 16),
          static_cast<std::uint8_t>(microseconds >> 8), static_cast<std::uint8_t>(microseconds)}});
}

const Bytes kEnd = {0x00, 0xFF, 0x2F, 0x00};
// A note on at tick 0 and its note off at 96.
const Bytes kNotes = {0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0};
// Twelve bytes and three events, end of track included; many counts expected below are built from
// these. It must stay below kNotes and kEnd, because these constants are set up in the order they
// are written.
const Bytes kNotesTrack = Join({kNotes, kEnd});

Bytes BytesOf(std::span<const std::uint8_t> data) {
    return Bytes(data.begin(), data.end());
}

// The events in play order, as views into the file.
std::vector<MidiEvent> EventsOf(const MidiFile& file) {
    // The file must outlive the result, so tests hold it in a named variable rather than pass a
    // temporary.
    std::vector<MidiEvent> events;
    for (const MidiEvent& event : file.Events()) {
        events.push_back(event);
    }
    return events;
}

std::string Hex(std::span<const std::uint8_t> bytes) {
    std::string out;
    char part[4];
    for (const std::uint8_t byte : bytes) {
        std::snprintf(part, sizeof part, " %02X", byte);
        out += part;
    }
    return out;
}

// "tick/track:status ..." with data in hex for meta and SysEx events.
std::string Describe(const MidiEvent& event) {
    char head[64];
    // Channel messages show the channel in decimal after a dot, so 0x9F with 60 and 100 reads
    // 90.15 60 100.
    if (event.command < 0xF0) {
        std::snprintf(head, sizeof head, "%lld/%d:%02X.%d %d %d",
                      static_cast<long long>(event.tick), event.track, event.command, event.channel,
                      event.data1, event.data2);
        return head;
    }
    std::snprintf(head, sizeof head, "%lld/%d:%02X", static_cast<long long>(event.tick),
                  event.track, event.command);
    std::string out = head;
    // The type follows FF without a space: a text event holding x reads FF01 78. SysEx has no type
    // and goes straight to its data.
    if (event.command == midi::command::kMeta) {
        std::snprintf(head, sizeof head, "%02X", event.metaType);
        out += head;
    }
    return out + Hex(event.data);
}

std::vector<std::string> Describe(const MidiFile& file) {
    std::vector<std::string> out;
    for (const MidiEvent& event : file.Events()) {
        out.push_back(Describe(event));
    }
    return out;
}

std::vector<std::string> Texts(const MidiFile& file) {
    std::vector<std::string> out;
    for (const MidiEvent& event : file.Events()) {
        if (!event.text.empty()) {
            out.push_back(std::string(event.text));
        }
    }
    return out;
}

int CountEndsOfTrack(const MidiFile& file) {
    int count = 0;
    for (const MidiEvent& event : file.Events()) {
        count += event.command == midi::command::kMeta && event.metaType == midi::meta::kEndOfTrack;
    }
    return count;
}

TEST(MidiFileFormats, EachFormatReadsAllItsTracks) {
    for (const int format : {0, 1, 2}) {
        SCOPED_TRACE(format);
        const MidiFile file =
            MidiFile::Load(Smf(format, {kNotesTrack, kNotesTrack, kNotesTrack}, 480));
        EXPECT_EQ(file.Format(), format);
        EXPECT_EQ(file.TrackCount(), 3);
        EXPECT_EQ(file.TicksPerQuarter(), 480);
        EXPECT_FALSE(file.SmpteTime());
        EXPECT_EQ(EventsOf(file).size(), 9u);
        EXPECT_EQ(file.EventCount(), 9u);
        // The tracks share one timeline in format 2 as well, so the last tick is 96 and not the
        // sum of three tracks.
        EXPECT_EQ(file.LastTick(), 96);
    }
}

TEST(MidiFileEvents, ChannelMessagesGiveKindChannelAndData) {
    struct Case {
        Bytes message;
        std::string expected;
    };
    // The status byte is split: 0x83 gives command 80 and channel 3. Kinds C0 and D0 carry a
    // single data byte, and data2 then reads 0.
    const Case cases[] = {
        {{0x83, 60, 64}, "0/0:80.3 60 64"}, {{0x9F, 60, 100}, "0/0:90.15 60 100"},
        {{0xA1, 60, 20}, "0/0:A0.1 60 20"}, {{0xB2, 7, 100}, "0/0:B0.2 7 100"},
        {{0xC4, 5}, "0/0:C0.4 5 0"},        {{0xD5, 70}, "0/0:D0.5 70 0"},
        {{0xE6, 0, 64}, "0/0:E0.6 0 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // A second message shows the length of the first was right.
        const MidiFile file =
            MidiFile::Load(Smf(0, {Join({{0}, c.message, {0, 0x90, 1, 2}, kEnd})}));
        const std::vector<MidiEvent> events = EventsOf(file);
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(Describe(events[0]), c.expected);
        EXPECT_EQ(Describe(events[1]), "0/0:90.0 1 2");
    }
}

TEST(MidiFileEvents, RunningStatusCarriesOnAcrossMetaAndSysEx) {
    const MidiFile file = MidiFile::Load(Smf(0, {Join({
                                                    {0x00, 0x90, 60, 100},
                                                    {0x60, 60, 0},
                                                    {0x00, 62, 100},
                                                    Meta(0x00, 0x01, "x"),
                                                    {0x60, 62, 0},
                                                    {0x00, 0xF0, 0x01, 0xF7},
                                                    {0x00, 64, 100},
                                                    kEnd,
                                                })}));
    // The messages without a status byte take 0x90 from the first one, even after the meta event
    // and the SysEx. A note on with velocity 0 is given as it stands, not turned into a note off.
    const std::vector<std::string> expected = {
        "0/0:90.0 60 100", "96/0:90.0 60 0", "96/0:90.0 62 100",  "96/0:FF01 78",
        "192/0:90.0 62 0", "192/0:F0 F7",    "192/0:90.0 64 100", "192/0:FF2F",
    };
    EXPECT_EQ(Describe(file), expected);
}

TEST(MidiFileEvents, SysExKeepsItsBytesAfterTheLength) {
    // Over 127 bytes, so its length takes two bytes: 0x81 0x48 is 128 + 72.
    const Bytes longPayload(200, 0x11);
    const MidiFile file =
        MidiFile::Load(Smf(0, {Join({
                                  {0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7},
                                  {0x00, 0xF7, 0x02, 0xF3, 0x01},
                                  {0x00, 0xF0, 0x81, 0x48},  // 200 bytes
                                  longPayload,
                                  kEnd,
                              })}));
    const std::vector<MidiEvent> events = EventsOf(file);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(Describe(events[0]), "0/0:F0 7E 7F 09 01 F7");
    EXPECT_EQ(Describe(events[1]), "0/0:F7 F3 01");
    EXPECT_EQ(BytesOf(events[2].data), longPayload);
}

TEST(MidiFileEvents, MetaEventsKeepRawDataAndTextLikeOnesGetText) {
    const MidiFile file =
        MidiFile::Load(Smf(0, {Join({
                                  Meta(0x00, 0x03, "Piano"),
                                  Meta(0x00, 0x05, "la"),
                                  Meta(0x00, 0x0F, "cue"),
                                  Meta(0x00, 0x7F, std::string_view("\x00\x41", 2)),
                                  Tempo({0x00}, 500000),
                                  kEnd,
                              })}));
    const std::vector<MidiEvent> events = EventsOf(file);
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].metaType, 0x03);
    EXPECT_EQ(events[0].text, "Piano");
    EXPECT_EQ(BytesOf(events[0].data), Text("Piano"));
    EXPECT_EQ(events[1].text, "la");
    EXPECT_EQ(events[2].text, "cue");
    // Type 7F is not a text type, so its text stays empty although 0x41 is a letter; the raw bytes
    // are still there.
    EXPECT_EQ(events[3].text, "");
    EXPECT_EQ(Describe(events[3]), "0/0:FF7F 00 41");
    EXPECT_EQ(Describe(events[4]), "0/0:FF51 07 A1 20");
}

TEST(MidiFileEvents, TicksAddUpDeltaTimesBeyond32Bits) {
    Bytes body = {0x81, 0x00, 0x90, 60, 100};  // a two-byte delta: 128
    // Twenty deltas of 0x0FFFFFFF add up to 5368709100, past the 4294967295 that 32 bits can hold.
    // The expected value below needs its 20ll for the same reason.
    for (int i = 0; i < 20; ++i) {
        body = Join({body, {0xFF, 0xFF, 0xFF, 0x7F, 0x80, 60, 0}});  // the largest delta
    }
    const MidiFile file = MidiFile::Load(Smf(0, {Join({body, kEnd})}));
    const std::vector<MidiEvent> events = EventsOf(file);
    EXPECT_EQ(events[0].tick, 128);
    EXPECT_EQ(events[1].tick, 128 + 0x0FFFFFFF);
    EXPECT_EQ(file.LastTick(), 128 + 20ll * 0x0FFFFFFF);
}

TEST(MidiFileEvents, TimeOfSkippedEventsCountsForTheNextEvent) {
    struct Case {
        const char* name;
        Bytes body;
        std::vector<std::string> expected;
    };
    Bytes clocks;  // timing clocks, skipped, far more ticks apart in all than 32 bits count
    for (int i = 0; i < 40; ++i) {
        clocks = Join({clocks, {0xFF, 0xFF, 0xFF, 0x7F, 0xF8}});
    }
    // Forty clocks of 268435455 ticks make 10737418200, and the note off's own 0x10 brings it to
    // 10737418216. In the second case the end of track met at tick 16 is dropped, but its 16 ticks
    // stay: the notes land at 16 and 16 + 96 = 112.
    const Case cases[] = {
        {"system messages",
         Join({{0x00, 0x90, 60, 100}, clocks, {0x10, 0x80, 60, 0}}),
         {"0/0:90.0 60 100", "10737418216/0:80.0 60 0", "10737418216/0:FF2F"}},
        {"an early end of track",
         Join({{0x10, 0xFF, 0x2F, 0x00}, kNotes}),
         {"16/0:90.0 60 100", "112/0:80.0 60 0", "112/0:FF2F"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MidiFile file = MidiFile::Load(Smf(0, {Join({c.body, kEnd})}));
        EXPECT_EQ(Describe(file), c.expected);
        EXPECT_EQ(file.EventCount(), c.expected.size());
    }
}

TEST(MidiFileMerge, TracksMergeByTickWithTiesInTrackOrder) {
    const MidiFile file = MidiFile::Load(
        Smf(1, {
                   Join({Tempo({0x00}, 500000), Meta(0x60, 0x01, "a"), kEnd}),
                   Join({{0x00, 0x90, 60, 100}, {0x60, 0x80, 60, 0}, {0x60, 0x90, 62, 100}, kEnd}),
                   Join({{0x60, 0x91, 64, 100}, Meta(0x00, 0x05, "b"), kEnd}),
               }));
    // At tick 96 all three tracks have events. Track 0 gives up its own first, its end of track
    // included, then track 1, then track 2; the rest of track 1 waits for tick 192.
    const std::vector<std::string> expected = {
        "0/0:FF51 07 A1 20", "0/1:90.0 60 100",  "96/0:FF01 61", "96/0:FF2F",
        "96/1:80.0 60 0",    "96/2:90.1 64 100", "96/2:FF05 62", "96/2:FF2F",
        "192/1:90.0 62 100", "192/1:FF2F",
    };
    EXPECT_EQ(Describe(file), expected);
}

TEST(MidiFileMerge, ManyTracksTakingTurnsMergeInPlayOrder) {
    // Tracks of random lengths and paces from a fixed seed, many events on shared ticks, some
    // tracks empty.
    constexpr int kTracks = 40;
    // The seed makes runs repeat, though a distribution may draw other numbers with another
    // standard library. That does no harm, as the expected list is built from the same draws.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> lengths(0, 30);
    std::uniform_int_distribution<int> deltas(0, 3);
    Bytes file = Header(1, kTracks);
    std::vector<std::pair<std::int64_t, int>> expected;  // tick and track, as read
    for (int track = 0; track < kTracks; ++track) {
        Bytes body;
        std::int64_t tick = 0;
        const int events = lengths(random);
        for (int i = 0; i < events; ++i) {
            // The product of two draws from 0 to 3 is 0 in 7 cases of 16, which makes shared ticks
            // common, and at most 9, which fits a one-byte delta.
            const auto delta = static_cast<std::uint8_t>(deltas(random) * deltas(random));
            tick += delta;
            // The track number doubles as the note number, so the check on data1 below shows that
            // an event's bytes come from the track it names. Note numbers end at 127.
            body = Join({body, {delta, 0x90, static_cast<std::uint8_t>(track), 1}});
            expected.emplace_back(tick, track);
        }
        file = Join({file, Track(body)});
    }
    // Events were added track after track, so a stable sort by tick alone leaves ties in track
    // order and each track in its own order. A plain sort could mix them.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<std::int64_t, int>> merged;
    const MidiFile loaded = MidiFile::Load(file);
    for (const MidiEvent& event : loaded.Events()) {
        merged.emplace_back(event.tick, event.track);
        EXPECT_EQ(event.data1, event.track);
    }
    EXPECT_EQ(merged, expected);
}

TEST(MidiFileTempo, SecondsFollowTheTempoMapOfAllTracks) {
    // 480 ticks a quarter; 120 beats a minute until tick 960, then 60 beats a minute. The
    // tempo change sits in the second track.
    const MidiFile file = MidiFile::Load(Smf(1,
                                             {
                                                 kEnd,
                                                 Join({Tempo({0x87, 0x40}, 1000000), kEnd}),
                                                 Join({{0x92, 0x60, 0x90, 60, 100}, kEnd}),
                                             },
                                             480));
    // Tick 960 is two quarters of half a second. After it a quarter lasts a second, so 1440 is 1.0
    // + 480 / 480 = 2.0 and 2400 is 1.0 + 1440 / 480 = 4.0. No event sets the first tempo: 120
    // beats a minute holds until one does.
    const std::pair<std::int64_t, double> cases[] = {
        {0, 0.0}, {480, 0.5}, {960, 1.0}, {1440, 2.0}, {2400, 4.0},
    };
    for (const auto& [tick, seconds] : cases) {
        EXPECT_DOUBLE_EQ(file.SecondsAt(tick), seconds) << tick;
        EXPECT_DOUBLE_EQ(file.Tempo().TickAt(seconds), static_cast<double>(tick)) << tick;
    }
    // Times before the start give tick 0, not a negative tick.
    EXPECT_DOUBLE_EQ(file.Tempo().TickAt(-1.0), 0.0);
}

TEST(MidiFileTempo, LaterTempoAtTheSameTickWinsAndZeroTempoIsIgnored) {
    const MidiFile file = MidiFile::Load(Smf(0,
                                             {Join({
                                                 Tempo({0x00}, 250000),
                                                 Tempo({0x00}, 1000000),
                                                 Tempo({0x60}, 0),
                                                 kEnd,
                                             })},
                                             96));
    // At 96 ticks a quarter, one second for the first quarter means the 1000000 won over the
    // 250000. The zero tempo at tick 96 changes nothing, so the second quarter takes a second as
    // well.
    EXPECT_DOUBLE_EQ(file.SecondsAt(96), 1.0);
    EXPECT_DOUBLE_EQ(file.SecondsAt(192), 2.0);
}

TEST(MidiFileTempo, SmpteDivisionCountsTicksPerSecondAndIgnoresTempo) {
    struct Case {
        int division;
        int ticksPerSecond;
        std::int64_t tick;
        double seconds;
    };
    // The high byte is the frame rate as a negative number and the low byte the ticks in a frame:
    // 0xE7 is -25 and 0x28 is 40, giving 1000 a second. 0xE3, -29, stands for 29.97 frames, so 80
    // ticks a frame make 2397.6 a second, which TicksPerQuarter gives rounded as 2398.
    const Case cases[] = {
        {0xE728, 1000, 500, 0.5},     // 25 frames of 40 ticks
        {0xE850, 1920, 1920, 1.0},    // 24 frames of 80 ticks
        {0xE350, 2398, 23976, 10.0},  // 29.97 drop-frame, 80 ticks a frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.division);
        const MidiFile file =
            MidiFile::Load(Smf(0, {Join({Tempo({0x00}, 1000000), kEnd})}, c.division));
        EXPECT_TRUE(file.SmpteTime());
        EXPECT_EQ(file.TicksPerQuarter(), c.ticksPerSecond);
        // Tight enough to tell 2397.6 from the rounded 2398: tick 23976 is 10.0 s with the first
        // and about 9.998 s with the second.
        EXPECT_NEAR(file.SecondsAt(c.tick), c.seconds, 1e-4);
        EXPECT_NEAR(file.Tempo().TickAt(c.seconds), static_cast<double>(c.tick), 0.5);
    }
}

// Expected counts for one damaged file. The events include the ends of track, so endsOfTrack shows
// whether one was lost or made up.
struct LenientCase {
    const char* name;
    Bytes file;
    int tracks;
    std::size_t events;
    int endsOfTrack;
};

// In these cases a track chunk is still found when a length is wrong or junk lies before it, and a
// missing end of track is not made up. The header's count is only a guide: tracks beyond it are
// read if they follow directly, but one behind junk is left out, while junk is passed over for a
// track that was counted.
TEST(MidiFileLenience, DamagedStructureStillGivesWhatIsThere) {
    const Bytes smf = Smf(0, {kNotesTrack});
    // Feeds the claimed lengths. The RIFF size sums 4 for RMID, 12 for LIST (8 of header, 3 of
    // text, 1 pad), 8 for the data header, the file itself and 12 for DISP.
    const auto size = [](const Bytes& b) { return static_cast<std::uint32_t>(b.size()); };
    // kNotesTrack is 12 bytes. A claim of 12 - 2 = 10 cuts through its end of track, and one of 2
    // * 12 + 8 = 32 swallows the next chunk exactly, 8 bytes of header and 12 of body. Both must
    // still give two full tracks of three events.
    const LenientCase cases[] = {
        {"missing end of track", Smf(1, {kNotes, kNotesTrack}), 2, 5, 1},
        {"length past the end of the file",
         Join({Header(0, 1), ChunkClaiming("MTrk", 1000, kNotesTrack)}), 1, 3, 1},
        {"length past the file hides a track chunk",
         Join({Header(1, 2), ChunkClaiming("MTrk", 1000, kNotes), Track(kNotesTrack)}), 2, 5, 1},
        {"length short of the end of track",
         Join({Header(1, 2), ChunkClaiming("MTrk", size(kNotesTrack) - 2, kNotesTrack),
               Track(kNotesTrack)}),
         2, 6, 2},
        {"length too long, next track right after the end of track",
         Join({Header(1, 2), ChunkClaiming("MTrk", 2 * size(kNotesTrack) + 8, kNotesTrack),
               Track(kNotesTrack)}),
         2, 6, 2},
        {"early end of track, the song after it",
         Join({Header(0, 1), Track(Join({kEnd, kNotesTrack}))}), 1, 3, 1},
        {"early end of track, junk after it",
         Join({Header(0, 1), Track(Join({kNotesTrack, {60, 60, 60}}))}), 1, 3, 1},
        {"trailing junk", Join({smf, Text("<img src=\"x.gif\">")}), 1, 3, 1},
        {"unknown chunk between tracks",
         Join({Header(1, 2), Track(kNotesTrack), Chunk("Junk", Text("stuff")), Track(kNotesTrack)}),
         2, 6, 2},
        {"binary junk between tracks",
         Join({Header(1, 2), Track(kNotesTrack), {0x00, 0x01, 0xFE, 0x80}, Track(kNotesTrack)}), 2,
         6, 2},
        {"header claims more tracks", Join({Header(1, 5), Track(kNotesTrack), Track(kNotesTrack)}),
         2, 6, 2},
        {"header claims fewer tracks",
         Join({Header(0, 1), Track(kNotesTrack), Track(kNotesTrack), Track(kNotesTrack)}), 3, 9, 3},
        {"uncounted track behind junk",
         Join({Header(0, 1), Track(kNotesTrack), {0x00, 0x01, 0xFE, 0x80}, Track(kNotesTrack)}), 1,
         3, 1},
        {"header length too long", Join({Header(0, 1, 96, 22), Track(kNotesTrack)}), 1, 3, 1},
        {"prefix before the header", Join({Bytes(128, 0), smf}), 1, 3, 1},
        {"RIFF RMID wrapper",
         Join({Text("RIFF"),
               LittleEndian32(4 + 12 + 8 + size(smf) + 12),
               Text("RMID"),
               Text("LIST"),
               LittleEndian32(3),
               Text("abc"),
               {0},  // odd size: one pad byte
               Text("data"),
               LittleEndian32(size(smf)),
               smf,
               Text("DISP"),
               LittleEndian32(4),
               Text("disp")}),
         1, 3, 1},
        {"no tracks at all", Header(1, 0), 0, 0, 0},
    };
    for (const LenientCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MidiFile file = MidiFile::Load(c.file);
        EXPECT_EQ(file.TrackCount(), c.tracks);
        EXPECT_EQ(EventsOf(file).size(), c.events);
        EXPECT_EQ(CountEndsOfTrack(file), c.endsOfTrack);
    }
}

TEST(MidiFileLenience, LostBytesInATrackAreMended) {
    struct Case {
        const char* name;
        Bytes body;
        std::vector<std::string> expected;
    };
    // In the F5 case the ticks are 0x10 + 0x10 = 32. A delta of five bytes, or data with no
    // earlier status to carry on, is not mended, and the track stops without an end-of-track
    // event. An event whose length runs past its chunk is dropped: the text claims 5 bytes and has
    // one.
    const Case cases[] = {
        // The message that lost its velocity goes; the status byte in its place starts the
        // next one at the same tick.
        {"status byte in place of data",
         Join({{0x00, 0x90, 60, 0x90, 62, 100}, {0x60, 0x80, 62, 0}, kEnd}),
         {"0/0:90.0 62 100", "96/0:80.0 62 0", "96/0:FF2F"}},
        // F5 is a note on whose status lost its high nibble; its data must not be timing.
        {"undefined status with data",
         Join({{0x00, 0x90, 60, 100}, {0x10, 0xF5, 62, 100}, {0x10, 0x80, 60, 0}, kEnd}),
         {"0/0:90.0 60 100", "32/0:80.0 60 0", "32/0:FF2F"}},
        {"system messages with their data",
         Join({{0x00, 0xF1, 0x7F, 0x00, 0xF2, 0x7F, 0x7F, 0x00, 0xF3, 0x01},
               {0x00, 0xF6, 0x00, 0xF8, 0x00, 0xF4, 0x00, 0xFE},
               {0x00, 0x90, 60, 100},
               kEnd}),
         {"0/0:90.0 60 100", "0/0:FF2F"}},
        // Garbage: mending would only make up events, so the track ends there.
        {"a run of damage",
         Join({{0x00, 0x90, 60, 100, 0x00}, Bytes(12, 0x90), {0x00, 0x90, 62, 100}, kEnd}),
         {"0/0:90.0 60 100"}},
        {"delta time longer than four bytes",
         Join({{0x00, 0x90, 60, 100}, {0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 62, 100}, kEnd}),
         {"0/0:90.0 60 100"}},
        {"data where a status must be", Join({{0x00, 60, 100}, kNotesTrack}), {}},
        {"event cut off by the end of its chunk",
         {0x00, 0x90, 60, 100, 0x00, 0xFF, 0x01, 0x05, 'a'},
         {"0/0:90.0 60 100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A second track shows the damage stays in its own track.
        const MidiFile file =
            MidiFile::Load(Smf(1, {c.body, {0x00, 0x91, 1, 1, 0x00, 0xFF, 0x2F, 0x00}}));
        std::vector<std::string> expected = c.expected;
        std::vector<std::string> firstTrack;
        for (const MidiEvent& event : file.Events()) {
            if (event.track == 0) {
                firstTrack.push_back(Describe(event));
            }
        }
        EXPECT_EQ(firstTrack, expected);
        // What is left must be track 1's note on and its end of track.
        EXPECT_EQ(EventsOf(file).size() - firstTrack.size(), 2u);
    }
}

TEST(MidiFileRejection, BytesWithoutAMidiFileAreRefusedWithAReason) {
    Bytes tooLarge = Smf(0, {kNotesTrack});
    // Begins with a whole, valid file and goes on with zeros to 17 MiB. Junk after the tracks is
    // accepted in the tests above, so the size is the reason to refuse it.
    tooLarge.resize(17u << 20);
    // A file with no header to be found, or one too large, is called not MIDI; one whose header
    // can't be used is called damaged. A header behind 128 bytes is accepted above, behind 5000 it
    // is not. In the last case 0xE7 is a valid rate of 25 frames, but 0 ticks in each leave no way
    // to work out a time.
    const struct {
        const char* name;
        Bytes bytes;
        std::string_view reason;
    } cases[] = {
        {"empty", {}, "Not a MIDI file"},
        {"text", Text("file does not exist"), "Not a MIDI file"},
        {"zeros of an unfinished download", Bytes(56 * 1024, 0), "Not a MIDI file"},
        {"header too far in", Join({Bytes(5000, 0), Smf(0, {kNotesTrack})}), "Not a MIDI file"},
        {"RIFF RMID without data",
         Join({Text("RIFF"), LittleEndian32(16), Text("RMIDLIST"), LittleEndian32(0)}),
         "Not a MIDI file"},
        {"RIFF WAVE", Join({Text("RIFF"), LittleEndian32(16), Text("WAVEfmt "), LittleEndian32(0)}),
         "Not a MIDI file"},
        {"too large", tooLarge, "Not a MIDI file"},
        {"header cut off", Text(std::string_view("MThd\0\0\0\x06\0\x01", 10)), "Damaged MIDI file"},
        {"header chunk too short",
         Join({Text("MThd"), BigEndian32(4), Bytes(6, 0), Track(kNotesTrack)}),
         "Damaged MIDI file"},
        {"no ticks per quarter", Smf(0, {kNotesTrack}, 0), "Damaged MIDI file"},
        {"no ticks per SMPTE frame", Smf(0, {kNotesTrack}, 0xE700), "Damaged MIDI file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            MidiFile::Load(c.bytes);
            // Reached only if Load did not throw. An exception of another type is not caught here
            // and leaves the test body.
            ADD_FAILURE() << "loaded";
        } catch (const MidiLoadError& error) {
            EXPECT_TRUE(std::string_view(error.what()).starts_with(c.reason)) << error.what();
        }
    }
}

// Lyrics as karaoke files hold them: a syllable an event, each too short to tell its
// encoding by itself.
Bytes LyricTrack(const std::vector<std::string>& syllables, const char* charset) {
    Bytes body;
    for (const std::string& syllable : syllables) {
        const std::string legacy = InLegacyEncoding(syllable, charset);
        // The length byte counts converted bytes, not the UTF-8 ones: Ка is 4 bytes in UTF-8 and 2
        // in CP1251. It must stay below 128 to fit in one byte.
        const Bytes bytes(legacy.begin(), legacy.end());
        body = Join({body, {0x10, 0xFF, 0x05, static_cast<std::uint8_t>(bytes.size())}, bytes});
    }
    return Join({body, kEnd});
}

TEST(MidiFileText, LegacyEncodingIsFoundOverAllTheFilesTexts) {
    // The charset encodes the syllables and labels the trace but is not passed to Load, which has
    // to find it from the bytes.
    const struct {
        const char* charset;
        std::vector<std::string> syllables;
    } cases[] = {
        {"CP1251",
         {"Ка",  "лин", "ка, ", "ка",  "лин", "ка, ", "ка",   "лин", "ка ", "мо",  "я! ", "В са",
          "ду ", "я",   "го",   "да ", "ма",  "лин",  "ка, ", "ма",  "лин", "ка ", "мо",  "я!"}},
        {"SHIFT_JIS",
         {"君が", "代は ", "千代に", "八千", "代に ", "さざれ", "石の ", "いわおと", "なりて ",
          "こけの", "むすまで"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.charset);
        const MidiFile file = MidiFile::Load(Smf(0, {LyricTrack(c.syllables, c.charset)}));
        EXPECT_EQ(Texts(file), c.syllables);
    }
}

TEST(MidiFileText, Utf8StaysAndWindows1252IsConverted) {
    // The first text is valid UTF-8 and the other three are not, so a file may mix both and the
    // first must not be converted along with the rest. 0x92 is the curly apostrophe of
    // Windows-1252 and 0xE9 its é.
    const MidiFile file = MidiFile::Load(Smf(0, {Join({
                                                    Meta(0x00, 0x03, "Caf\xC3\xA9 \xE2\x98\x85"),
                                                    Meta(0x00, 0x05, "\\Don\x92t "),
                                                    Meta(0x00, 0x05, "/caf\xE9 "),
                                                    Meta(0x00, 0x05, "for m\xE9"),
                                                    kEnd,
                                                })}));
    // The leading backslash and slash and the trailing spaces are part of the text and come
    // through unchanged.
    const std::vector<std::string> expected = {"Café ★", "\\Don’t ", "/café ", "for mé"};
    EXPECT_EQ(Texts(file), expected);
}

}  // namespace
