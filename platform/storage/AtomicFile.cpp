/*
 * Writes the content to a sibling file named path + ".tmp", flushes and closes it, then renames it
 * over the target. A failure after the open removes the temporary file.
 */
#include "platform/storage/AtomicFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         std::string& error, FileSync sync) {
    const std::filesystem::path temp = path.string() + ".tmp";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (file == nullptr) {
        error = temp.string() + ": " + std::strerror(errno);
        return false;
    }
    // The order matters: fflush hands stdio's buffer to the kernel, and fsync covers only what the
    // kernel already has.
    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size() &&
                         std::fflush(file) == 0 &&
                         (sync == FileSync::kLater || ::fsync(fileno(file)) == 0);
    // fclose may change errno, so the error of the failed write is kept for the message.
    const int savedErrno = errno;
    if (std::fclose(file) != 0 || !written) {
        error = temp.string() + ": " + std::strerror(written ? errno : savedErrno);
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = path.string() + ": " + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace platform
