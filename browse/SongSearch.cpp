#include "browse/SongSearch.h"

#include <string.h>

#include "core/Utf8Text.h"

using core::ItemSong;
using core::SongCatalogue;
using core::Utf8Text;

namespace browse {

void SongSearch::Find(SongCatalogue& catalogue, const std::string& query,
                      std::vector<ItemSong*>& results) {
    results.clear();
    const std::string needle = Utf8Text::Lower(query);
    const std::string_view text = catalogue.SearchText();
    const std::span<const SongCatalogue::SearchFields> fields = catalogue.Fields();
    const std::span<ItemSong> songs = catalogue.Songs();
    std::size_t song = 0;
    std::size_t from = 0;
    while (song < fields.size()) {
        const void* hit =
            memmem(text.data() + from, text.size() - from, needle.data(), needle.size());
        if (hit == nullptr)
            break;
        const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
        while (fields[song].artistEnd < at)
            ++song;
        // The hit starts in this song's title or artist (or on the separator after one).
        const std::size_t titleEnd = fields[song].titleEnd;
        const std::size_t end = at + needle.size();
        // The separators between the fields keep most matches within one; the rest are
        // told apart here.
        const bool inTitle = end <= titleEnd;
        const bool inArtist = at > titleEnd && end <= fields[song].artistEnd;
        if (inTitle || inArtist) {
            results.push_back(&songs[song]);
            // One match is enough: on to the next song.
            if (++song == fields.size())
                break;
            from = fields[song - 1].artistEnd + 1;
        } else {
            from = at + 1;
        }
    }
}

}  // namespace browse
