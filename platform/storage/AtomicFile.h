#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Replaces a file's content through a temporary file in the same folder and a rename, so a
// failure leaves the old file whole. False, with a message in `error`, when it failed.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         std::string& error);

}  // namespace platform
