#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/ItemSong.h"

namespace core {

// The song catalogue read from its text (a header line, then one song a line as "title,artist,
// file,url"). The text is kept once and every entry points into it; the search text, every
// title and artist in small letters, is built in the same pass. Entries never move once read.
class SongCatalogue {
public:
    // Where a song's fields end in the search text. Its title starts one past the previous
    // song's artist (at 0 for the first song), its artist one past its title.
    struct SearchFields {
        std::uint32_t titleEnd;
        std::uint32_t artistEnd;
    };

    // Larger texts are refused: offsets into the text and the search text fit 32 bits.
    static constexpr std::size_t kMaxTextBytes = std::size_t{1} << 30;

    // An empty catalogue.
    SongCatalogue() = default;
    // An empty catalogue whose text could not be read.
    static std::unique_ptr<SongCatalogue> Unreadable();
    // Reads every line after the first that holds exactly four fields, numbering the entries
    // from 1; other lines are skipped.
    explicit SongCatalogue(std::string text);
    SongCatalogue(const SongCatalogue&) = delete;
    SongCatalogue& operator=(const SongCatalogue&) = delete;

    // Adds a song of the singer's own after the others. `line` holds its title, its artist
    // (neither with a line feed) and its file's absolute path, each followed by a line feed; it
    // must stay in place as long as the entry lives. Entries added so move in memory, so
    // whoever holds one takes it again by its number.
    void AddOwnSong(std::string_view line);
    // Removes the singer's own songs from the one at `first` (0 for the first of them) on.
    void RemoveOwnSongs(std::size_t first = 0);
    std::size_t ShippedSize() const { return shipped_; }

    std::span<ItemSong> Songs() { return entries_; }
    std::size_t Size() const { return entries_.size(); }
    // Titles and artists in small letters, each followed by a '\0'.
    std::string_view SearchText() const { return searchText_; }
    std::span<const SearchFields> Fields() const { return fields_; }
    // Why no songs could be read, in one sentence for the singer, or nothing.
    const std::string& Error() const { return error_; }

private:
    // Where the three commas of a line of four fields are in the text.
    using Commas = std::array<std::size_t, 3>;

    // Adds the entry of the line from `line` to `end`, split at `commas`.
    void AddLine(std::size_t line, const Commas& commas, std::size_t end);
    // Adds the title and artist of a line: its first `titleAndArtist` bytes, up to and with the
    // comma after the artist, the title being `titleLength` of them.
    void AddSearchFields(const char* line, std::size_t titleLength, std::size_t titleAndArtist);

    std::string text_;
    std::vector<ItemSong> entries_;
    std::string searchText_;
    std::vector<SearchFields> fields_;
    std::string error_;
    // The entries read from the text, before the singer's own songs.
    std::size_t shipped_ = 0;
    std::size_t shippedSearchText_ = 0;
};

}  // namespace core
