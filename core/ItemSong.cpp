/*
 * Cuts the file field out of the catalogue line, dropping its one-byte separator, and prefixes the
 * folder for shipped songs.
 */
#include "core/ItemSong.h"

namespace core {

std::string ItemSong::FileMidi() const {
    constexpr std::string_view kFolder = "Midis/";
    const std::string_view file(line_ + file_, url_ - 1 - file_);
    if (ownFile_)
        return std::string(file);
    std::string path;
    path.reserve(kFolder.size() + file.size());
    path.append(kFolder).append(file);
    return path;
}

}  // namespace core
