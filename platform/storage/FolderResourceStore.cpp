/*
 * Turns a resource name into a file below one folder and reads it whole. Both loaders go through
 * Resolve, which checks the name before it asks the file system, and they differ in fallback
 * extension and buffer type. A refused name, a missing file and a failed read all give an empty
 * optional.
 */
#include "platform/storage/FolderResourceStore.h"

#include "platform/FileRequests.h"

namespace platform {

namespace {

bool StaysInside(const std::filesystem::path& relative) {
    // Resolve joins the name with the / operator, where an absolute right-hand side would replace
    // the folder.
    if (relative.empty() || relative.is_absolute() || relative.has_root_name())
        return false;
    // Whole components are compared: "a..b" passes, while "a/../b" is refused even though it would
    // end inside.
    for (const auto& part : relative) {
        if (part == "..")
            return false;
    }
    return true;
}

template <typename Buffer>
std::optional<Buffer> ReadFile(const std::filesystem::path& path) {
    Buffer buffer;
    std::string error;
    if (!ReadWholeFile(path, buffer, error))
        return std::nullopt;
    return buffer;
}

}  // namespace

FolderResourceStore::FolderResourceStore(std::filesystem::path folder)
    : folder_(std::move(folder)) {}

std::optional<std::filesystem::path> FolderResourceStore::Resolve(
    std::string_view name, std::string_view fallbackExtension) const {
    // The file system would read a name only up to a NUL byte, which is another resource.
    if (name.find('\0') != std::string_view::npos)
        return std::nullopt;
    const std::filesystem::path relative{std::string(name)};
    if (!StaysInside(relative))
        return std::nullopt;
    std::error_code ec;
    std::filesystem::path exact = folder_ / relative;
    if (std::filesystem::is_regular_file(exact, ec))
        return exact;
    // The extension is appended, not exchanged: "menu.en" falls back to "menu.en.txt".
    std::filesystem::path withExtension =
        folder_ / (std::string(name) + std::string(fallbackExtension));
    if (std::filesystem::is_regular_file(withExtension, ec))
        return withExtension;
    return std::nullopt;
}

std::optional<std::string> FolderResourceStore::LoadText(std::string_view name) const {
    auto path = Resolve(name, ".txt");
    if (!path)
        return std::nullopt;
    return ReadFile<std::string>(*path);
}

std::optional<std::vector<std::uint8_t>> FolderResourceStore::LoadBytes(
    std::string_view name) const {
    auto path = Resolve(name, ".bytes");
    if (!path)
        return std::nullopt;
    return ReadFile<std::vector<std::uint8_t>>(*path);
}

}  // namespace platform
