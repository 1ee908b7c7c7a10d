#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// A settings or save file holding one JSON object, read with a bound on its nesting, and kept
// aside whole when it cannot be read, so that the next write does not destroy what it held.
class JsonObjectFile {
public:
    // Deeper than any object the app writes; a deeper file would take the stack or gigabytes to
    // copy and write back.
    static constexpr int kMaxDepth = 64;
    // Far more than the settings and saves the app writes; a larger file is not read.
    static constexpr std::uintmax_t kMostBytes = std::uintmax_t{4} << 20;

    // The object in the file; none, with the reason in `error`, when the file cannot be read,
    // is larger than kMostBytes, holds no JSON object or nests deeper than kMaxDepth.
    static std::optional<nlohmann::ordered_json> Read(const std::filesystem::path& file,
                                                      std::string& error);
    // The same for text already read; `source` names it in the error.
    static std::optional<nlohmann::ordered_json> Parse(std::string_view text,
                                                       const std::string& source,
                                                       std::string& error);
    // Renames the file to file + ".unreadable", or with ".2", ".3" ... appended when earlier
    // copies are kept already, never over one of them. The kept name; none, with the reason in
    // `error`, when it could not be moved.
    static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file,
                                                          std::string& error);
};

}  // namespace platform
