#include "platform/storage/FileKeyValueStore.h"

#include <nlohmann/json.hpp>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/JsonObjectFile.h"

namespace platform {

FileKeyValueStore::FileKeyValueStore(std::filesystem::path file, Log& log)
    : file_(std::move(file)), log_(log) {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec))
        return;
    std::string error;
    const auto json = JsonObjectFile::Read(file_, error);
    if (!json) {
        KeepUnreadableFile(error);
        return;
    }
    for (const auto& [key, value] : json->items()) {
        if (value.is_number_integer())
            values_[key] = value.get<int>();
        else
            others_[key] = value.dump();
    }
}

void FileKeyValueStore::KeepUnreadableFile(const std::string& reason) const {
    std::string error;
    if (const auto kept = JsonObjectFile::KeepAside(file_, error)) {
        log_.Warning("settings not read: " + reason + "; kept as " + kept->string());
    } else {
        log_.Error("settings not read: " + reason +
                   ", and the file cannot be moved aside: " + error);
    }
}

int FileKeyValueStore::GetInt(std::string_view key) const {
    return GetIntOr(key, 0);
}

int FileKeyValueStore::GetIntOr(std::string_view key, int absent) const {
    auto it = values_.find(key);
    return it == values_.end() ? absent : it->second;
}

void FileKeyValueStore::SetInt(std::string_view key, int value) {
    values_[std::string(key)] = value;
    if (auto other = others_.find(key); other != others_.end())
        others_.erase(other);
    Save();
}

std::string FileKeyValueStore::GetText(std::string_view key, std::string_view absent) const {
    auto it = others_.find(key);
    if (it == others_.end())
        return std::string(absent);
    const auto value = nlohmann::json::parse(it->second);
    return value.is_string() ? value.get<std::string>() : std::string(absent);
}

void FileKeyValueStore::Save() const {
    // One object in key order, whatever the kind of each value.
    std::map<std::string, nlohmann::ordered_json> all;
    for (const auto& [key, value] : values_)
        all[key] = value;
    for (const auto& [key, value] : others_)
        all[key] = nlohmann::ordered_json::parse(value);
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // The keys are unique already: appended as they are, without the object's search per key.
    auto& members = json.get_ref<nlohmann::ordered_json::object_t&>();
    members.reserve(all.size());
    for (auto& [key, value] : all)
        members.Container::emplace_back(key, std::move(value));
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::string error;
    if (!WriteFileAtomically(file_, json.dump(2) + "\n", error)) {
        log_.Error("settings not saved: " + error);
    }
}

}  // namespace platform
