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

    std::string_view Title() const { return {line_, artist_ - 1}; }
    std::string_view Artist() const { return {line_ + artist_, file_ - 1 - artist_}; }
    // The song's resource name: "Midis/" + the file name of the catalogue line.
    std::string FileMidi() const;
    // Stored, never read.
    std::string_view UrlMidi() const { return {line_ + url_, end_ - url_}; }

    std::int32_t index;  // catalogue number, 1-based

private:
    const char* line_;
    std::uint32_t artist_;
    std::uint32_t file_;
    std::uint32_t url_;
    std::uint32_t end_;
};

}  // namespace core
