#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// One catalogue entry: its number and where its four fields lie on its line of the catalogue
// text, which the catalogue keeps for as long as the entry lives.
class ItemSong {
public:
    // `line` is the entry's line; `artist`, `file` and `url` are where those fields start on it
    // (each one past a comma) and `end` is where the line ends.
    ItemSong(std::int32_t index, const char* line, std::uint32_t artist, std::uint32_t file,
             std::uint32_t url, std::uint32_t end)
        : index(index), line_(line), artist_(artist), file_(file), url_(url), end_(end) {}

    // A song of the singer's own: its line holds the title, the artist and the file's path, each
    // ended by a line feed, and its song is that plain file.
    static ItemSong OwnFile(std::int32_t index, const char* line, std::uint32_t artist,
                            std::uint32_t file, std::uint32_t end) {
        ItemSong song(index, line, artist, file, end, end);
        song.ownFile_ = true;
        return song;
    }

    std::string_view Title() const { return {line_, artist_ - 1}; }
    std::string_view Artist() const { return {line_ + artist_, file_ - 1 - artist_}; }
    // The song's resource name: "Midis/" + the file name of the catalogue line; for a song of the
    // singer's own, the absolute path of its file.
    std::string FileMidi() const;
    bool IsOwnFile() const { return ownFile_; }
    // Stored, never read.
    std::string_view UrlMidi() const { return {line_ + url_, end_ - url_}; }

    std::int32_t index;  // catalogue number, 1-based

private:
    const char* line_;
    std::uint32_t artist_;
    std::uint32_t file_;
    std::uint32_t url_;
    std::uint32_t end_;
    bool ownFile_ = false;
};

}  // namespace core
