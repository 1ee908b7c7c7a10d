/*
 * Decides whether a file is a song to sing and gathers what is known of it. Read gets the bytes
 * through SongResource, parses them, asks Refusal, and only then works out the length and the
 * names; the first step that fails leaves its reason in the entry and ends the reading. Words
 * loads the file anew to make the lyrics. Nothing is kept between calls.
 */
#include "browse/OwnSongReader.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/SongResource.h"
#include "midi/TextEncoding.h"
#include "tool/MidiHelper.h"
#include "tool/SongWords.h"

namespace browse {

namespace fs = std::filesystem;

namespace {

constexpr std::uint8_t kTrackName = 3;

// Gives a view into the text passed in, good only as long as the characters behind it; blank text
// gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The caller must see to it that four bytes lie at the given place. The bytes 00 00 01 02 give
// 258.
std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

// The reason SongResource gives, without the file's name in front.
std::string ReasonOf(const std::string& error, const fs::path& file) {
    const std::string prefix = file.string() + ": ";
    return error.starts_with(prefix) ? error.substr(prefix.size()) : error;
}

std::optional<midi::MidiFile> Load(std::span<const std::uint8_t> bytes) {
    try {
        return midi::MidiFile::Load(bytes);
    } catch (const midi::MidiLoadError&) {
        return std::nullopt;
    }
}

}  // namespace

bool OwnSongReader::IsSongFile(const fs::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".mid" || extension == ".midi" || extension == ".kar";
}

OwnSong OwnSongReader::Read(const fs::path& file, std::uint64_t size, std::int64_t modified) {
    OwnSong read;
    read.path = file.string();
    read.size = size;
    read.modified = modified;
    std::string error;
    const std::optional<std::vector<std::uint8_t>> bytes =
        core::SongResource::FileBytes(file, error);
    if (!bytes) {
        read.reason = ReasonOf(error, file);
        return read;
    }
    const std::optional<midi::MidiFile> song = Load(*bytes);
    if (!song) {
        read.reason = "not a MIDI file";
        return read;
    }
    read.reason = Refusal(*bytes, *song);
    if (!read.Readable())
        return read;
    // The time of the last tick is rounded to whole milliseconds: 61.2346 seconds become 61235.
    read.milliseconds = std::llround(song->SecondsAt(song->LastTick()) * 1000.0);
    TakeNames(*song, file, read);
    return read;
}

// Refusal is not asked here, so a file that Read refuses as too long can still give words.
std::string OwnSongReader::Words(const fs::path& file, const tool::CreditLists& credits) {
    std::string error;
    const std::optional<std::vector<std::uint8_t>> bytes =
        core::SongResource::FileBytes(file, error);
    if (!bytes)
        return {};
    const std::optional<midi::MidiFile> song = Load(*bytes);
    return song ? tool::SongWords::Of(*song, credits) : std::string();
}

std::string OwnSongReader::Refusal(std::span<const std::uint8_t> bytes,
                                   const midi::MidiFile& song) {
    if (Truncated(bytes))
        return "truncated: a track runs past the end of the file";
    // A note-on with velocity 0 is a note-off in MIDI, so a file that holds only those has no
    // notes.
    const bool notes = std::ranges::any_of(song.Events(), [](const midi::MidiEvent& event) {
        return event.command == midi::command::kNoteOn && event.data2 > 0;
    });
    if (!notes)
        return "no notes";
    const double seconds = song.SecondsAt(song.LastTick());
    // Written as a negation so that a length that is not a number is refused too. A song of 5400
    // seconds is refused as lasting 90 minutes, more than the 60 allowed.
    if (!(seconds <= kMostSeconds))
        return "too long: it lasts " + std::to_string(std::lround(seconds / 60.0)) +
               " minutes, more than the " + std::to_string(std::lround(kMostSeconds / 60.0)) +
               " a song may";
    return {};
}

bool OwnSongReader::Truncated(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t kChunkHeader = 8;
    if (bytes.size() < 4 || !std::equal(bytes.begin(), bytes.begin() + 4, "MThd"))
        return false;  // a RIFF wrapper is the loader's to judge
    std::size_t at = 0;
    while (at + kChunkHeader <= bytes.size()) {
        const std::size_t length = BigEndian32(bytes, at + 4);
        // The chunk header lies within the file here, so the subtraction cannot wrap. With 30
        // bytes and a track header at 14, 8 bytes are left: length 8 ends the walk at 30, while
        // length 9 means truncated.
        if (length > bytes.size() - at - kChunkHeader)
            return true;
        at += kChunkHeader + length;
    }
    return false;
}

void OwnSongReader::TakeNames(const midi::MidiFile& song, const fs::path& file, OwnSong& read) {
    std::vector<std::string_view> headers;
    std::string_view trackName;
    for (const midi::MidiEvent& event : song.Events()) {
        if (event.command != midi::command::kMeta)
            continue;
        if (event.metaType == midi::meta::kText && event.text.starts_with("@T")) {
            // A blank @T line takes no place, so the next one with text can still become the
            // title.
            const std::string_view text = Trimmed(event.text.substr(2));
            if (!text.empty())
                headers.push_back(text);
        } else if (event.metaType == kTrackName && event.track == 0 && trackName.empty()) {
            trackName = Trimmed(event.text);
        }
    }
    if (!headers.empty()) {
        // A single header line is enough to leave the track name and the file name aside; the
        // artist is then not set.
        read.title = headers[0];
        if (headers.size() > 1)
            read.artist = headers[1];
        return;
    }
    std::string name = file.stem().string();
    // A name that is no UTF-8 is shown as the bytes of the common 8-bit encoding.
    if (!midi::TextEncoding::IsUtf8(name))
        name = midi::TextEncoding::FromWindows1252(name);
    auto [title, artist] = tool::MidiHelper::TitleAndArtist(std::move(name));
    // The artist comes from the file name even when the track name gives the title.
    read.artist = std::move(artist);
    read.title = trackName.empty() ? std::move(title) : std::string(trackName);
}

}  // namespace browse
