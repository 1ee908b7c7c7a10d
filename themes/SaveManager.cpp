/*
 * Registered objects are saved as sections of one JSON document, keyed by their save ids. The
 * document is read from disk on first use and then kept in memory, and both saving and loading go
 * through that copy. A file that cannot be read is moved aside and replaced by an empty document.
 */
#include "themes/SaveManager.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/JsonObjectFile.h"

namespace themes {

SaveManager::SaveManager(std::filesystem::path persistentDataFolder, platform::Log& log)
    : folder_(std::move(persistentDataFolder)), log_(log) {}

void SaveManager::Register(const Saveable& saveable) {
    // Registering twice has no further effect. Only the address is kept, so an object must be
    // unregistered before it is destroyed.
    if (std::find(saveables_.begin(), saveables_.end(), &saveable) == saveables_.end()) {
        saveables_.push_back(&saveable);
    }
}

void SaveManager::Unregister(const Saveable& saveable) {
    std::erase(saveables_, &saveable);
}

bool SaveManager::Save() {
    // Starting from the loaded document keeps sections whose owners are not registered now.
    auto& document = Document();
    for (const auto* saveable : saveables_)
        document[saveable->SaveId()] = saveable->Save();

    std::error_code folderError;
    // The error is not checked here, because a missing folder makes the write below fail, and that
    // is logged.
    std::filesystem::create_directories(folder_, folderError);
    std::string error;
    if (!platform::WriteFileAtomically(FilePath(), document.dump(2), error)) {
        log_.Error("Cannot write " + FilePath().string() + ": " + error);
        return false;
    }
    return true;
}

std::optional<nlohmann::ordered_json> SaveManager::LoadSave(const Saveable& saveable) {
    const auto& document = Document();
    const auto stored = document.find(saveable.SaveId());
    // A section that is not a JSON object is treated as if it were absent.
    if (stored == document.end() || !stored->is_object())
        return std::nullopt;
    return *stored;
}

std::filesystem::path SaveManager::FilePath() const {
    return folder_ / kFileName;
}

nlohmann::ordered_json& SaveManager::Document() {
    if (!document_)
        document_ = ReadDocument();
    return *document_;
}

nlohmann::ordered_json SaveManager::ReadDocument() {
    std::error_code existsError;
    // If the check itself fails, exists returns false and the document starts empty.
    if (!std::filesystem::exists(FilePath(), existsError))
        return nlohmann::ordered_json::object();

    std::string error;
    if (auto document = platform::JsonObjectFile::Read(FilePath(), error))
        return std::move(*document);
    // This must come before the empty document is returned, since the next save writes to the same
    // path.
    KeepUnreadableFile(error);
    return nlohmann::ordered_json::object();
}

void SaveManager::KeepUnreadableFile(const std::string& reason) {
    std::string error;
    const auto kept = platform::JsonObjectFile::KeepAside(FilePath(), error);
    if (!kept) {
        log_.Error("Save file " + FilePath().string() + " is unreadable (" + reason +
                   ") and cannot be moved aside: " + error);
        return;
    }
    log_.Warning("Save file " + FilePath().string() + " is unreadable (" + reason + "); kept as " +
                 kept->string() + ", starting from defaults");
}

}  // namespace themes
