#pragma once

#include <string>
#include <vector>

#include "core/SongCatalogue.h"

namespace browse {

// Finds the catalogue songs whose title, or else artist, contains a query, ignoring letter
// case: lower-cases only the query and scans the catalogue's search text once.
class SongSearch {
public:
    // Replaces `results` with the matches of `query`, in catalogue order.
    static void Find(core::SongCatalogue& catalogue, const std::string& query,
                     std::vector<core::ItemSong*>& results);
};

}  // namespace browse
