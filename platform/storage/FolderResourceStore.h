#pragma once

#include <filesystem>

#include "platform/ResourceStore.h"

namespace platform {

// Resources as files of a folder. A resource named N is the file N in the folder if there is
// one; otherwise a text resource is the file N + ".txt" and a binary resource N + ".bytes".
// Names that would reach outside the folder, and names holding a NUL byte, name no resource.
class FolderResourceStore : public ResourceStore {
public:
    explicit FolderResourceStore(std::filesystem::path folder);

    std::optional<std::string> LoadText(std::string_view name) const override;
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view name) const override;

    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::optional<std::filesystem::path> Resolve(std::string_view name,
                                                 std::string_view fallbackExtension) const;

    std::filesystem::path folder_;
};

}  // namespace platform
