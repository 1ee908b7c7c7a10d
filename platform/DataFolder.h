#pragma once

#include <filesystem>

namespace platform {

// The app's own persistent folder on the device: saved settings, themes and recordings live here.
class DataFolder {
public:
    virtual ~DataFolder() = default;
    // The folder, created if it was missing.
    virtual const std::filesystem::path& Path() const = 0;
};

}  // namespace platform
