#include "browse/SongSearch.h"

#include <string.h>

#include "core/Utf8Text.h"

namespace {

// Between the fields, so that most matches running from one field into the next are never found.
constexpr char kSeparator = '\0';

}  // namespace

void SongSearch::Find(const std::vector<std::unique_ptr<ItemSong>>& songs, const std::string& query,
                      std::vector<ItemSong*>& results) {
    results.clear();
    if (!IsFoldedFrom(songs))
        Fold(songs);
    const std::string needle = Utf8Text::Lower(query);
    const char* text = folded_.data();
    std::size_t song = 0;
    std::size_t from = 0;
    while (song < fields_.size()) {
        const void* hit = memmem(text + from, folded_.size() - from, needle.data(), needle.size());
        if (hit == nullptr)
            break;
        const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - text);
        while (fields_[song].artistEnd < at)
            ++song;
        const Fields& f = fields_[song];
        const std::size_t end = at + needle.size();
        const bool inTitle = at >= f.title && end <= f.titleEnd;
        const bool inArtist = at > f.titleEnd && end <= f.artistEnd;
        if (inTitle || inArtist) {
            results.push_back(songs[song].get());
            // One match is enough: on to the next song.
            if (++song == fields_.size())
                break;
            from = fields_[song].title;
        } else {
            from = at + 1;
        }
    }
}

bool SongSearch::IsFoldedFrom(const std::vector<std::unique_ptr<ItemSong>>& songs) const {
    // Catalogue entries never change once loaded, so the same entries mean the same text.
    if (songs.size() != foldedSongs_.size())
        return false;
    for (std::size_t i = 0; i < songs.size(); ++i) {
        if (songs[i].get() != foldedSongs_[i])
            return false;
    }
    return true;
}

void SongSearch::Fold(const std::vector<std::unique_ptr<ItemSong>>& songs) {
    foldedSongs_.clear();
    folded_.clear();
    fields_.clear();
    for (const auto& song : songs) {
        foldedSongs_.push_back(song.get());
        Fields f{};
        f.title = folded_.size();
        folded_ += Utf8Text::Lower(song->title);
        f.titleEnd = folded_.size();
        folded_ += kSeparator;
        folded_ += Utf8Text::Lower(song->artist);
        f.artistEnd = folded_.size();
        folded_ += kSeparator;
        fields_.push_back(f);
    }
}
