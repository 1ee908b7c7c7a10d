/*
 * Replaces files without syncing them and remembers only their folders; Sync later opens each
 * folder to reach its file system and syncs that.
 */
#include "platform/storage/FileBatch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/storage/AtomicFile.h"

namespace platform {

bool FileBatch::Write(const std::filesystem::path& file, std::string_view content,
                      std::string& error) {
    if (!WriteFileAtomically(file, content, error, FileSync::kLater))
        return false;
    const std::filesystem::path folder = file.parent_path();
    // A bare file name has an empty parent path, which open would reject, so the current folder
    // stands in.
    folders_.insert(folder.empty() ? "." : folder);
    return true;
}

bool FileBatch::Sync(std::string& error) {
    std::set<dev_t> synced;
    bool ok = true;
    for (const auto& folder : folders_) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat status {};
        const bool opened = fd >= 0 && ::fstat(fd, &status) == 0;
        // st_dev is read only once fstat has succeeded. Three folders on two devices need two
        // syncfs calls. A failure does not end the loop, and `error` keeps the last one.
        if (!opened || (!synced.contains(status.st_dev) && ::syncfs(fd) != 0)) {
            error = folder.string() + ": " + std::strerror(errno);
            ok = false;
        } else {
            synced.insert(status.st_dev);
        }
        if (fd >= 0)
            ::close(fd);
    }
    folders_.clear();
    return ok;
}

}  // namespace platform
