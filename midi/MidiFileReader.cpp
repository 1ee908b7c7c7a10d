#include "midi/MidiFileReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "midi/TextEncoding.h"

namespace midi {

namespace {

// Files with a download or MacBinary prefix still get their header found within this many
// bytes; further in, "MThd" is more likely to be chance than a file.
constexpr std::size_t kHeaderSearchLength = 4096;
constexpr std::size_t kHeaderLength = 14;  // MThd, its length, format, tracks, division
constexpr std::size_t kChunkHeaderLength = 8;
// Damage mended this close to the damage before counts as nearby; a run this long of
// nearby damage is taken as garbage.
constexpr std::ptrdiff_t kDamageDistance = 32;
constexpr int kMaxNearbyDamage = 5;
constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
// The fewest file bytes an event takes, but for the rarest: a delta, and the two data bytes of
// a channel message under running status.
constexpr std::size_t kCommonEventLength = 3;

std::string_view Chars(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool HasAt(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view tag) {
    return at <= bytes.size() && Chars(bytes.subspan(at)).starts_with(tag);
}

bool IsTrackChunkAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    return HasAt(bytes, at, "MTrk");
}

// The next track chunk from `from` on, or the end of the bytes.
std::size_t FindTrackChunk(std::span<const std::uint8_t> bytes, std::size_t from) {
    const std::size_t found = Chars(bytes).find("MTrk", from);
    return found == std::string_view::npos ? bytes.size() : found;
}

// Start of an end-of-track mark (FF 2F 00) within [from, to), or kNotFound.
std::size_t FindEndOfTrack(std::span<const std::uint8_t> bytes, std::size_t from, std::size_t to) {
    const std::size_t found = Chars(bytes.first(to)).find("\xFF\x2F\x00", from, 3);
    return found == std::string_view::npos ? kNotFound : found;
}

std::uint32_t BigEndian32(const std::uint8_t* at) {
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 |
           at[3];
}

std::uint32_t LittleEndian32(const std::uint8_t* at) {
    return std::uint32_t{at[3]} << 24 | std::uint32_t{at[2]} << 16 | std::uint32_t{at[1]} << 8 |
           at[0];
}

std::uint16_t BigEndian16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] << 8 | at[1]);
}

// Chunk ids are four printable ASCII characters; anything else is junk between chunks.
bool LooksLikeChunkId(const std::uint8_t* at) {
    return std::all_of(at, at + 4, [](std::uint8_t c) { return c >= 0x20 && c < 0x7F; });
}

enum class VarLen { kRead, kCut, kTooLong };

// Reads a variable-length quantity, four bytes at most as files may use.
VarLen ReadVarLen(const std::uint8_t*& at, const std::uint8_t* end, std::uint32_t& value) {
    std::uint32_t result = 0;
    for (int i = 0; i < 4; ++i) {
        if (at == end) {
            return VarLen::kCut;
        }
        const std::uint8_t byte = *at++;
        result = result << 7 | (byte & 0x7F);
        if (byte < 0x80) {
            value = result;
            return VarLen::kRead;
        }
    }
    return VarLen::kTooLong;
}

// System common and real-time bytes have no place in a file; players skip them. The
// undefined F4, F5, F9 and FD are mostly a channel status with a damaged high nibble, so
// the data bytes after them go too, all but the last, which is the next delta time.
// Returns false when it took such a guess, which counts as mended damage.
bool SkipSystemMessage(const std::uint8_t*& at, const std::uint8_t* end, std::uint8_t status) {
    std::size_t dataBytes = 0;
    while (dataBytes < 3 && at + dataBytes < end && at[dataBytes] < 0x80) {
        ++dataBytes;
    }
    std::size_t skip = 0;
    bool guessed = false;
    if (status == 0xF1 || status == 0xF3) {
        skip = 1;
    } else if (status == 0xF2) {
        skip = 2;
    } else if (status == 0xF4 || status == 0xF5 || status == 0xF9 || status == 0xFD) {
        skip = dataBytes == 0 ? 0 : dataBytes - 1;
        guessed = skip > 0;
    }
    at += std::min(skip, dataBytes);
    return !guessed;
}

}  // namespace

MidiFile MidiFileReader::Read() {
    smf_ = LocateHeader();
    const std::size_t chunks = ReadHeader();
    ReadChunks(chunks);
    DecodeForeignTexts();
    FinishTempoMap();
    return std::move(file_);
}

MidiFileReader::Bytes MidiFileReader::LocateHeader() const {
    if (bytes_.empty()) {
        throw MidiLoadError("Not a MIDI file: the file is empty.");
    }
    if (bytes_.size() > MidiFile::kMaxBytes) {
        throw MidiLoadError("Not a MIDI file: " + std::to_string(bytes_.size() >> 20) +
                            " MB is too large for a song.");
    }
    Bytes smf = bytes_;
    if (HasAt(bytes_, 0, "RIFF") && HasAt(bytes_, 8, "RMID")) {
        smf = RmidData(bytes_);
    }
    const std::size_t header =
        Chars(smf.first(std::min(smf.size(), kHeaderSearchLength))).find("MThd");
    if (header == std::string_view::npos) {
        throw MidiLoadError("Not a MIDI file: no MThd header found.");
    }
    return smf.subspan(header);
}

// The "data" chunk of a RIFF RMID file, cut to the end of the file if its size overruns it.
MidiFileReader::Bytes MidiFileReader::RmidData(Bytes riff) {
    std::size_t at = 12;
    while (at + kChunkHeaderLength <= riff.size()) {
        const std::uint64_t size = LittleEndian32(riff.data() + at + 4);
        const std::size_t body = at + kChunkHeaderLength;
        if (HasAt(riff, at, "data")) {
            return riff.subspan(body, std::min<std::uint64_t>(size, riff.size() - body));
        }
        // Chunks are padded to an even size.
        at = static_cast<std::size_t>(
            std::min<std::uint64_t>(body + size + (size & 1), riff.size()));
    }
    throw MidiLoadError("Not a MIDI file: the RIFF RMID file has no data chunk.");
}

// Reads the header chunk; returns where the chunks after it start.
std::size_t MidiFileReader::ReadHeader() {
    if (smf_.size() < kHeaderLength) {
        throw MidiLoadError("Damaged MIDI file: the header is cut off.");
    }
    const std::uint32_t length = BigEndian32(smf_.data() + 4);
    if (length < 6) {
        throw MidiLoadError("Damaged MIDI file: the header chunk is too short.");
    }
    file_.format_ = BigEndian16(smf_.data() + 8);
    claimedTracks_ = BigEndian16(smf_.data() + 10);
    const std::uint16_t division = BigEndian16(smf_.data() + 12);
    if (division & 0x8000) {
        const int frames = -static_cast<std::int8_t>(division >> 8);
        const int subframes = division & 0xFF;
        if (subframes == 0) {
            throw MidiLoadError("Damaged MIDI file: the SMPTE division has no ticks per frame.");
        }
        // 29 stands for 30 drop-frame, which runs at 29.97 frames per second.
        const double framesPerSecond = frames == 29 ? 30000.0 / 1001.0 : frames;
        ticksPerSecond_ = framesPerSecond * subframes;
        file_.ticksPerQuarter_ = static_cast<int>(std::lround(ticksPerSecond_));
        file_.smpteTime_ = true;
    } else if (division == 0) {
        throw MidiLoadError("Damaged MIDI file: the header gives 0 ticks per quarter note.");
    } else {
        file_.ticksPerQuarter_ = division;
    }
    // A header length other than 6 is more often wrong than an extension of the header: a
    // track chunk right after the six header bytes wins.
    if (length != 6 && IsTrackChunkAt(smf_, kHeaderLength)) {
        return kHeaderLength;
    }
    return static_cast<std::size_t>(
        std::min<std::uint64_t>(std::uint64_t{kChunkHeaderLength} + length, smf_.size()));
}

void MidiFileReader::ReadChunks(std::size_t at) {
    file_.events_.reserve(smf_.size() / kCommonEventLength + 1);
    while (at + kChunkHeaderLength <= smf_.size()) {
        if (IsTrackChunkAt(smf_, at)) {
            at = ReadTrackChunk(at);
            continue;
        }
        const std::uint64_t next =
            std::uint64_t{at} + kChunkHeaderLength + BigEndian32(smf_.data() + at + 4);
        if (LooksLikeChunkId(smf_.data() + at) && next <= smf_.size()) {
            at = static_cast<std::size_t>(next);  // an unknown chunk
            continue;
        }
        // Junk. Track chunks the header did not count are read only when they follow the
        // counted ones directly: behind junk they are most often stray copies of earlier tracks.
        if (file_.trackEnds_.size() >= claimedTracks_)
            break;
        at = FindTrackChunk(smf_, at + 1);
    }
}

// Reads one track chunk; returns where the next chunk starts.
std::size_t MidiFileReader::ReadTrackChunk(std::size_t at) {
    const std::size_t body = at + kChunkHeaderLength;
    const std::uint64_t claimedEnd = std::uint64_t{body} + BigEndian32(smf_.data() + at + 4);
    // A length past the end of the file is plainly wrong: the track ends at the end of the
    // file, or at a track chunk on the way.
    const bool overrun = claimedEnd > smf_.size();
    const std::size_t end =
        overrun ? FindTrackChunk(smf_, body) : static_cast<std::size_t>(claimedEnd);
    TrackCursor cursor{smf_.data() + body, static_cast<std::int32_t>(file_.trackEnds_.size())};
    const Step step = ReadEvents(cursor, end);
    std::size_t next = end;
    if (step == Step::kEndOfTrack) {
        ReadPastEarlyEnd(cursor, end);
        if (IsTrackChunkAt(smf_, OffsetOf(cursor.at))) {
            next = OffsetOf(cursor.at);  // the length was too long, the next track follows
        }
    } else if (step == Step::kCut && !overrun) {
        next = ReadShortTrack(cursor, end);
    }
    file_.trackEnds_.push_back({static_cast<std::uint32_t>(file_.events_.size()),
                                static_cast<std::uint32_t>(file_.payloads_.size())});
    file_.lastTick_ = std::max(file_.lastTick_, cursor.storedTick);
    return next;
}

// An end of track well before the end of the chunk sometimes cuts off the song itself: the
// rest counts when it reads as events up to an end of track of its own.
void MidiFileReader::ReadPastEarlyEnd(TrackCursor& cursor, std::size_t end) {
    while (OffsetOf(cursor.at) < end && !IsTrackChunkAt(smf_, OffsetOf(cursor.at))) {
        // The end of track goes, with its payload; the events after it count from the entry
        // before it.
        const TrackEvent earlyEnd = file_.events_.back();
        const MidiFile::Payload endPayload = file_.payloads_.back();
        file_.events_.pop_back();
        file_.payloads_.pop_back();
        const Mark kept = Marked();
        TrackCursor rest = cursor;
        rest.storedTick -= earlyEnd.delta;
        if (ReadEvents(rest, end) != Step::kEndOfTrack) {
            TakeBack(kept);
            file_.events_.push_back(earlyEnd);
            file_.payloads_.push_back(endPayload);
            return;
        }
        cursor = rest;
    }
}

// The chunk ended without an end of track. Files in the wild claim lengths that fall short
// of it: when an end-of-track mark lies ahead before the next track chunk, the track goes on.
std::size_t MidiFileReader::ReadShortTrack(TrackCursor& cursor, std::size_t claimedEnd) {
    const std::size_t limit = FindTrackChunk(smf_, claimedEnd);
    const std::size_t mark = FindEndOfTrack(smf_, OffsetOf(cursor.at), limit);
    if (mark == kNotFound) {
        return claimedEnd;
    }
    ReadEvents(cursor, mark + 3);
    return std::max(claimedEnd, OffsetOf(cursor.at));
}

MidiFileReader::Step MidiFileReader::ReadEvents(TrackCursor& cursor, std::size_t end) {
    const std::uint8_t* endAt = smf_.data() + end;
    TrackCursor reading = cursor;  // a local copy stays in registers
    Step step;
    do {
        step = ReadEvent(reading, endAt);
    } while (step == Step::kNext);
    cursor = reading;
    return step;
}

// Lost bytes here and there are mended; many close together are garbage, in which reading
// on would only make up events.
bool MidiFileReader::ToleratesDamage(TrackCursor& cursor, const std::uint8_t* at) {
    const bool near = cursor.lastDamage != nullptr && at - cursor.lastDamage < kDamageDistance;
    cursor.nearbyDamage = near ? cursor.nearbyDamage + 1 : 1;
    cursor.lastDamage = at;
    return cursor.nearbyDamage < kMaxNearbyDamage;
}

// Reads the event at the cursor and moves past it; an event cut off by `end` is left
// unread.
inline MidiFileReader::Step MidiFileReader::ReadEvent(TrackCursor& cursor,
                                                      const std::uint8_t* end) {
    const std::uint8_t* at = cursor.at;
    std::uint32_t delta = 0;
    const VarLen deltaRead = ReadVarLen(at, end, delta);
    if (deltaRead != VarLen::kRead) {
        return deltaRead == VarLen::kTooLong ? Step::kDamaged : Step::kCut;
    }
    const std::int64_t tick = cursor.tick + delta;
    Step step;
    while ((step = ReadMessage(cursor, at, end, tick)) == Step::kResync) {
        if (!ToleratesDamage(cursor, at)) {
            return Step::kDamaged;
        }
    }
    if (step == Step::kNext || step == Step::kEndOfTrack) {
        cursor.at = at;
        cursor.tick = tick;
    }
    return step;
}

inline MidiFileReader::Step MidiFileReader::ReadMessage(TrackCursor& cursor,
                                                        const std::uint8_t*& at,
                                                        const std::uint8_t* end,
                                                        std::int64_t tick) {
    if (at == end) {
        return Step::kCut;
    }
    std::uint8_t status = *at;
    if (status >= 0x80) {
        ++at;
    } else if (cursor.runningStatus != 0) {
        status = cursor.runningStatus;
    } else {
        return Step::kDamaged;  // data where a status must be
    }
    if (status < 0xF0) {
        const Step step = ReadChannelEvent(cursor, at, end, tick, status);
        if (step == Step::kNext) {
            cursor.runningStatus = status;
        }
        return step;
    }
    if (status == 0xFF || status == 0xF0 || status == 0xF7) {
        // Meta and SysEx events end running status by the standard, yet files lean on it
        // after them, and a data byte there has no other reading: it carries on.
        return ReadLengthEvent(cursor, at, end, tick, status);
    }
    if (!SkipSystemMessage(at, end, status) && !ToleratesDamage(cursor, at)) {
        return Step::kDamaged;
    }
    return Step::kNext;
}

inline MidiFileReader::Step MidiFileReader::ReadChannelEvent(TrackCursor& cursor,
                                                             const std::uint8_t*& at,
                                                             const std::uint8_t* end,
                                                             std::int64_t tick,
                                                             std::uint8_t status) {
    // Program change and channel pressure carry one data byte, the others two.
    const std::ptrdiff_t length = (status & 0xE0) == 0xC0 ? 1 : 2;
    if (end - at < length) {
        return Step::kCut;
    }
    const std::uint8_t data1 = at[0];
    const std::uint8_t data2 = length == 2 ? at[1] : 0;
    if ((data1 | data2) & 0x80) {
        // A status byte in place of data means lost bytes: the message goes, and the status
        // found starts the next event at the same tick, its delta time lost with the bytes.
        at += data1 & 0x80 ? 0 : 1;
        return Step::kResync;
    }
    Store(cursor, tick, {0, status, data1, data2, 0});
    at += length;
    return Step::kNext;
}

// Meta and SysEx events: their data follows as a variable-length count of bytes.
inline MidiFileReader::Step MidiFileReader::ReadLengthEvent(TrackCursor& cursor,
                                                            const std::uint8_t*& at,
                                                            const std::uint8_t* end,
                                                            std::int64_t tick,
                                                            std::uint8_t status) {
    std::uint8_t metaType = 0;
    if (status == command::kMeta) {
        if (at == end) {
            return Step::kCut;
        }
        metaType = *at++;
    }
    std::uint32_t length = 0;
    const VarLen lengthRead = ReadVarLen(at, end, length);
    if (lengthRead != VarLen::kRead) {
        return lengthRead == VarLen::kCut ? Step::kCut : Step::kDamaged;
    }
    if (static_cast<std::size_t>(end - at) < length) {
        return Step::kCut;
    }
    const std::uint8_t payloads = StorePayload(at, length, tick, status, metaType);
    Store(cursor, tick, {0, status, metaType, 0, payloads});
    at += length;
    const bool endOfTrack = status == command::kMeta && metaType == meta::kEndOfTrack;
    return endOfTrack ? Step::kEndOfTrack : Step::kNext;
}

// Keeps the bytes of a meta or SysEx event, and puts aside what play order decides: tempo
// changes, and texts whose encoding is to be guessed. Returns the payload entries taken.
std::uint8_t MidiFileReader::StorePayload(const std::uint8_t* data, std::uint32_t length,
                                          std::int64_t tick, std::uint8_t status,
                                          std::uint8_t metaType) {
    auto& buffer = file_.data_;
    file_.payloads_.push_back({static_cast<std::uint32_t>(buffer.size()), length});
    buffer.insert(buffer.end(), data, data + length);
    if (status != command::kMeta) {
        return 1;
    }
    if (metaType >= 1 && metaType <= 15) {
        if (TextEncoding::IsUtf8(Chars({data, length}))) {
            return 1;
        }
        foreignTexts_.push_back({tick, static_cast<std::uint32_t>(file_.payloads_.size() - 1)});
        file_.payloads_.push_back({});  // filled once the encoding is known
        return 2;
    }
    if (metaType == meta::kTempo && !file_.smpteTime_ && length >= 3) {
        const std::uint32_t microseconds = data[0] << 16 | data[1] << 8 | data[2];
        if (microseconds != 0) {  // no time at all per quarter would stop the clock
            tempoChanges_.push_back({tick, microseconds * 1e-6 / file_.ticksPerQuarter_});
        }
    }
    return 1;
}

// Appends the event to its track, counting its delta from the track's entry before.
inline void MidiFileReader::Store(TrackCursor& cursor, std::int64_t tick, TrackEvent event) {
    constexpr std::uint32_t kLongestDelta = std::numeric_limits<std::uint32_t>::max();
    auto& events = file_.events_;
    std::int64_t delta = tick - cursor.storedTick;
    for (; delta > kLongestDelta; delta -= kLongestDelta) {
        events.push_back({kLongestDelta, 0, 0, 0, 0});
        ++file_.carries_;
    }
    event.delta = static_cast<std::uint32_t>(delta);
    events.push_back(event);
    cursor.storedTick = tick;
}

MidiFileReader::Mark MidiFileReader::Marked() const {
    return {file_.events_.size(), file_.payloads_.size(), file_.data_.size(),
            file_.carries_,       tempoChanges_.size(),   foreignTexts_.size()};
}

void MidiFileReader::TakeBack(const Mark& mark) {
    file_.events_.resize(mark.events);
    file_.payloads_.resize(mark.payloads);
    file_.data_.resize(mark.data);
    file_.carries_ = mark.carries;
    tempoChanges_.resize(mark.tempoChanges);
    foreignTexts_.resize(mark.foreignTexts);
}

// A file without tempo events runs at 120 beats per minute; SMPTE time runs at its own rate.
void MidiFileReader::FinishTempoMap() {
    const double secondsPerTick =
        file_.smpteTime_ ? 1.0 / ticksPerSecond_ : 0.5 / file_.ticksPerQuarter_;
    file_.tempoMap_ = TempoMap(secondsPerTick, std::move(tempoChanges_));
}

// Texts that are not UTF-8 share one encoding, guessed from all of them at once in play order.
void MidiFileReader::DecodeForeignTexts() {
    if (foreignTexts_.empty()) {
        return;
    }
    std::stable_sort(foreignTexts_.begin(), foreignTexts_.end(),
                     [](const ForeignText& a, const ForeignText& b) { return a.tick < b.tick; });
    const auto raw = [this](const ForeignText& text) {
        const MidiFile::Payload payload = file_.payloads_[text.payload];
        return Chars({file_.data_.data() + payload.at, payload.length});
    };
    // Repeats of a syllable tell the detector nothing new, and it is slow.
    std::unordered_set<std::string_view> seen;
    std::string sample;
    for (const ForeignText& text : foreignTexts_) {
        if (seen.insert(raw(text)).second) {
            sample.append(raw(text)).push_back('\n');
        }
    }
    TextEncoding encoding = TextEncoding::Detect(sample);
    for (const ForeignText& text : foreignTexts_) {
        const std::string utf8 = encoding.ToUtf8(raw(text));
        auto& buffer = file_.data_;
        file_.payloads_[text.payload + 1] = {static_cast<std::uint32_t>(buffer.size()),
                                             static_cast<std::uint32_t>(utf8.size())};
        buffer.insert(buffer.end(), utf8.begin(), utf8.end());
    }
}

}  // namespace midi
