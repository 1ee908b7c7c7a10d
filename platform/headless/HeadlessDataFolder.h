#pragma once

#include <filesystem>
#include <optional>

#include "platform/DataFolder.h"

namespace platform {

// A given folder, or without one a fresh temporary folder that is removed again at the end.
class HeadlessDataFolder : public DataFolder {
public:
    explicit HeadlessDataFolder(std::optional<std::filesystem::path> folder = std::nullopt);
    HeadlessDataFolder(const HeadlessDataFolder&) = delete;
    HeadlessDataFolder& operator=(const HeadlessDataFolder&) = delete;
    ~HeadlessDataFolder() override;

    const std::filesystem::path& Path() const override { return path_; }

private:
    std::filesystem::path path_;
    bool temporary_ = false;
};

}  // namespace platform
