#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

enum class FileSync {
    kNow,    // the new content is on the disk before the file is replaced
    kLater,  // the caller syncs the file system later, as FileBatch does
};

// Replaces a file's content through a temporary file in the same folder and a rename, so a
// failure leaves the old file whole. False, with a message in `error`, when it failed.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         std::string& error, FileSync sync = FileSync::kNow);

}  // namespace platform
