#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalDataManager.h"

// Finds the catalogue songs whose title, or else artist, contains a query, ignoring letter
// case. Between searches it keeps every title and artist in small letters, laid end to end in
// one text, so that a search lower-cases only the query and scans that text once.
class SongSearch {
public:
    using ItemSong = GlobalDataManager::ItemSong;

    // Replaces `results` with the matches of `query`, in catalogue order.
    void Find(const std::vector<std::unique_ptr<ItemSong>>& songs, const std::string& query,
              std::vector<ItemSong*>& results);

private:
    bool IsFoldedFrom(const std::vector<std::unique_ptr<ItemSong>>& songs) const;
    void Fold(const std::vector<std::unique_ptr<ItemSong>>& songs);

    struct Fields {
        std::size_t title;      // where the title starts in the folded text
        std::size_t titleEnd;   // one past it; the artist starts after a separator
        std::size_t artistEnd;  // one past the artist
    };

    std::vector<const ItemSong*> foldedSongs_;
    std::string folded_;
    std::vector<Fields> fields_;
};
