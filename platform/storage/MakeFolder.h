#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Creates the folder and the folders above it where missing. False, with a message naming the
// folder in `error`, when it cannot be created or a file of that name is in the way.
bool MakeFolder(const std::filesystem::path& folder, std::string& error);

}  // namespace platform
