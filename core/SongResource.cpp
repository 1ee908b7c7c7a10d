/*
 * Fetches a song's bytes by name, from one of two sources. An absolute path is read as a plain
 * file, unchanged; other names go to the resource store, and what comes back is decrypted. Either
 * way the caller gets bytes that are not empty, or nothing.
 */
#include "core/SongResource.h"

#include <fstream>

#include "core/CryptoHelper.h"

namespace core {

namespace fs = std::filesystem;

std::optional<std::vector<std::uint8_t>> SongResource::Bytes(
    const platform::ResourceStore& resources, const std::string& name) {
    // The file system would read a name only up to a NUL byte, which is another file.
    if (fs::path(name).is_absolute() && name.find('\0') == std::string::npos) {
        // Bytes reports only success or failure, so the reason is dropped here; callers of
        // FileBytes get it.
        std::string error;
        return FileBytes(name, error);
    }
    std::optional<std::vector<std::uint8_t>> resource = resources.LoadBytes(name);
    if (!resource)
        return std::nullopt;
    std::vector<std::uint8_t> bytes = CryptoHelper::DecryptToBytes(*resource);
    resource.reset();
    // An empty result counts as a failure, so no caller has to parse zero bytes.
    if (bytes.empty())
        return std::nullopt;
    return bytes;
}

std::optional<std::vector<std::uint8_t>> SongResource::FileBytes(const fs::path& file,
                                                                 std::string& error) {
    std::error_code fault;
    const fs::file_status status = fs::status(file, fault);
    if (!fs::exists(status)) {
        error = file.string() + ": no such file";
        return std::nullopt;
    }
    // A pipe or a device would hold the read for good, or never end it.
    if (!fs::is_regular_file(status)) {
        error = file.string() + ": not a plain file";
        return std::nullopt;
    }
    const std::uintmax_t size = fs::file_size(file, fault);
    if (fault) {
        error = file.string() + ": " + fault.message();
        return std::nullopt;
    }
    // Tested before the buffer is made, so the limit also bounds the memory taken.
    if (size > kMaxFileBytes) {
        error = file.string() + ": larger than the " + std::to_string(kMaxFileBytes) +
                " bytes of the largest song";
        return std::nullopt;
    }
    if (size == 0) {
        error = file.string() + ": empty";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(file, std::ios::binary);
    // A read that comes up short fails the stream, so a file that shrank since its size was taken
    // gives an error, not a tail of zeroes.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace core
