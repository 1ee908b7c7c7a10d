#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Named text and binary resources packed with the app.
class ResourceStore {
public:
    virtual ~ResourceStore() = default;
    // The text of the resource, or none when there is no such resource.
    virtual std::optional<std::string> LoadText(std::string_view name) const = 0;
    // The bytes of the resource, or none when there is no such resource.
    virtual std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view name) const = 0;
};

}  // namespace platform
