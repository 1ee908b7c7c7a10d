#pragma once

#include <cstdint>
#include <string>

namespace browse {

// What was read of one file of the singer's own song folders: a song, or why it is none.
struct OwnSong {
    std::string path;           // absolute
    std::uint32_t folder = 0;   // which of the added folders it was found in
    std::uint64_t size = 0;     // bytes, when it was read
    std::int64_t modified = 0;  // nanoseconds since 1970, when it was read
    std::string title;
    std::string artist;
    std::int64_t milliseconds = 0;  // how long the song lasts
    std::string reason;             // why it could not be read; empty for a song

    bool Readable() const { return reason.empty(); }
};

}  // namespace browse
