#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "browse/OwnSong.h"

namespace browse {

// The file in the data folder that keeps what was read of the singer's own song folders, so
// that a start reads only the files that are new or changed. A text of one record a line,
// fields separated by tabs, in which a backslash, a tab and a line feed are written "\\",
// "\t" and "\n":
//   karaoke own songs 1
//   folder  PATH
//   song    FOLDER SIZE MODIFIED MILLISECONDS PATH TITLE ARTIST
//   unread  FOLDER SIZE MODIFIED PATH REASON
class OwnSongIndex {
public:
    static constexpr std::string_view kFileName = "OwnSongs.index";
    // Far more than 100,000 songs take; a larger file is not read.
    static constexpr std::uintmax_t kMostBytes = std::uintmax_t{1} << 30;

    struct Content {
        std::vector<std::string> folders;
        std::vector<OwnSong> songs;  // and the files that could not be read
    };

    // The index's content; empty when there is no file. None, with the reason in `error`, when
    // the file cannot be read, is larger than kMostBytes or holds a line that is no record.
    static std::optional<Content> Read(const std::filesystem::path& file, std::string& error);
    static std::optional<Content> Parse(std::string_view text, std::string& error);
    static std::string Text(const Content& content);
    // Replaces the file at once; false, with the reason in `error`, when it could not.
    static bool Write(const std::filesystem::path& file, const Content& content,
                      std::string& error);
};

}  // namespace browse
