/*
 * Creates the data folder on construction, and on destruction deletes it with its contents only if
 * the path was made up here.
 */
#include "platform/headless/HeadlessDataFolder.h"

#include <random>
#include <string>

namespace platform {

HeadlessDataFolder::HeadlessDataFolder(std::optional<std::filesystem::path> folder) {
    if (folder) {
        path_ = *folder;
    } else {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("karaoke-data-" + std::to_string(random()) + std::to_string(random()));
        temporary_ = true;
    }
    std::filesystem::create_directories(path_);
}

HeadlessDataFolder::~HeadlessDataFolder() {
    if (!temporary_)
        return;
    // With an error code remove_all reports a failed deletion without throwing filesystem_error
    // out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace platform
