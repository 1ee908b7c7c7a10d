#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "themes/Saveable.h"

namespace themes {

// Keeps the objects of the registered saveables in one JSON document, "saveEX.json" in the app's
// persistent data folder, keyed by save id. The file is read once, at the first load or save.
// Objects of ids that no saveable has registered in this run are kept as they were read. A file
// nested deeper than platform::JsonObjectFile::kMaxDepth counts as unreadable.
// Main thread only.
class SaveManager {
public:
    static constexpr const char* kFileName = "saveEX.json";

    SaveManager(std::filesystem::path persistentDataFolder, platform::Log& log);
    SaveManager(const SaveManager&) = delete;
    SaveManager& operator=(const SaveManager&) = delete;

    void Register(const Saveable& saveable);
    void Unregister(const Saveable& saveable);

    // Writes every registered saveable's object, replacing the file whole (a failed write leaves
    // the previous file). False, with an error in the log, when the file could not be written.
    bool Save();

    // The object stored under the saveable's id, or none when there is no file or no such object.
    std::optional<nlohmann::ordered_json> LoadSave(const Saveable& saveable);

    std::filesystem::path FilePath() const;

private:
    nlohmann::ordered_json& Document();
    nlohmann::ordered_json ReadDocument();
    // A file that is not a readable JSON object is moved aside, so a later save cannot destroy
    // it; an earlier kept copy stays as it is.
    void KeepUnreadableFile(const std::string& reason);

    std::filesystem::path folder_;
    platform::Log& log_;
    std::vector<const Saveable*> saveables_;
    std::optional<nlohmann::ordered_json> document_;
};

}  // namespace themes
