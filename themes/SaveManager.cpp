#include "themes/SaveManager.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/FileRequests.h"
#include "platform/storage/AtomicFile.h"

namespace {
constexpr const char* kUnreadableSuffix = ".unreadable";
}

SaveManager* SaveManager::instance = nullptr;

SaveManager::SaveManager(std::filesystem::path persistentDataFolder, platform::Log& log)
    : folder_(std::move(persistentDataFolder)), log_(log) {
    if (instance == nullptr)
        instance = this;
}

SaveManager::~SaveManager() {
    if (instance == this)
        instance = nullptr;
}

void SaveManager::Register(const Saveable& saveable) {
    if (std::find(saveables_.begin(), saveables_.end(), &saveable) == saveables_.end()) {
        saveables_.push_back(&saveable);
    }
}

void SaveManager::Unregister(const Saveable& saveable) {
    std::erase(saveables_, &saveable);
}

bool SaveManager::Save() {
    auto& document = Document();
    for (const auto* saveable : saveables_)
        document[saveable->SaveId()] = saveable->Save();

    std::error_code folderError;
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
    if (!std::filesystem::exists(FilePath(), existsError))
        return nlohmann::ordered_json::object();

    std::vector<std::uint8_t> bytes;
    std::string error;
    if (platform::ReadWholeFile(FilePath(), bytes, error)) {
        auto document = nlohmann::ordered_json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (document.is_object())
            return document;
    }
    KeepUnreadableFile();
    return nlohmann::ordered_json::object();
}

void SaveManager::KeepUnreadableFile() {
    auto kept = FilePath();
    kept += kUnreadableSuffix;
    std::error_code error;
    std::filesystem::rename(FilePath(), kept, error);
    if (error) {
        log_.Error("Save file " + FilePath().string() +
                   " is unreadable and cannot be moved aside: " + error.message());
        return;
    }
    log_.Warning("Save file " + FilePath().string() + " is unreadable; kept as " + kept.string() +
                 ", starting from defaults");
}
