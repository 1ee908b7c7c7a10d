#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace platform {

// A small store's file holding one JSON object, read at the first use and rewritten whole,
// atomically, after each change. A file that cannot be read as a JSON object is kept aside (as
// JsonObjectFile::KeepAside names it) and the store starts empty; one that cannot even be moved
// aside is never replaced. Main thread only.
class JsonDocumentFile {
public:
    // `what` names the store in the log's lines.
    JsonDocumentFile(std::filesystem::path file, std::string what, Log& log);

    // The object as read, or as changed since.
    nlohmann::ordered_json& Document();
    // Writes the object, making the folder when needed. False, with an error in the log, when
    // the file could not be written or must not be replaced.
    bool Write();
    const std::filesystem::path& Path() const { return file_; }

private:
    nlohmann::ordered_json Read();

    std::filesystem::path file_;
    std::string what_;
    Log& log_;
    std::optional<nlohmann::ordered_json> document_;
    bool unreadableInPlace_ = false;
};

}  // namespace platform
