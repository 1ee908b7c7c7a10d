/*
 * Creates a folder path and confirms that a directory stands there, reporting failure through a
 * message, not an exception.
 */
#include "platform/storage/MakeFolder.h"

#include <system_error>

namespace platform {

bool MakeFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A folder that exists already sets no error, so repeated calls succeed.
    if (ec) {
        error = folder.string() + ": " + ec.message();
        return false;
    }
    if (!std::filesystem::is_directory(folder, ec)) {
        error = folder.string() + ": not a folder";
        return false;
    }
    return true;
}

}  // namespace platform
