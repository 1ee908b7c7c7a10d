/*
 * Keeps settings in memory and mirrors them to one JSON file. The constructor sorts the file's
 * members into two maps, 32-bit integers into values_ and the rest as JSON text into others_, so a
 * key is in at most one of them. The getters read only these maps. SetInt changes them and has
 * Save merge both into one object that replaces the file.
 */
#include "platform/storage/FileKeyValueStore.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/JsonObjectFile.h"

namespace platform {

namespace {

// The value as a 32-bit integer; none when it is of another kind or beyond 32 bits.
std::optional<int> AsInt(const nlohmann::ordered_json& value) {
    // The parser hands over integers without a minus sign as unsigned and negative ones as signed,
    // so each kind has its own range check. 3000000000 gives none here instead of wrapping to a
    // negative int.
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                   ? std::optional(static_cast<int>(value.get<std::uint64_t>()))
                   : std::nullopt;
    if (value.is_number_integer()) {
        const auto integer = value.get<std::int64_t>();
        if (integer >= std::numeric_limits<int>::min() &&
            integer <= std::numeric_limits<int>::max())
            return static_cast<int>(integer);
    }
    return std::nullopt;
}

}  // namespace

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
        if (const auto integer = AsInt(value))
            values_[key] = *integer;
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

// A key in others_ still gives a number when it holds a large integer; text, a fraction or a
// boolean gives `absent`, just as a missing key does.
int FileKeyValueStore::GetIntOr(std::string_view key, int absent) const {
    if (const auto it = values_.find(key); it != values_.end())
        return it->second;
    return LargeInt(key).value_or(absent);
}

// If the file holds 5000000000, GetInt gives 2147483647, and setting that same number returns
// early and leaves 5000000000 in place. A different number replaces it.
void FileKeyValueStore::SetInt(std::string_view key, int value) {
    // A stored integer beyond 32 bits reads as the nearest one; writing that back changes nothing.
    if (LargeInt(key) == value)
        return;
    values_[std::string(key)] = value;
    // Save merges others_ after values_, so an entry left here under the same key would hide the
    // new number in the file.
    if (auto other = others_.find(key); other != others_.end())
        others_.erase(other);
    Save();
}

std::optional<int> FileKeyValueStore::LargeInt(std::string_view key) const {
    const auto it = others_.find(key);
    if (it == others_.end())
        return std::nullopt;
    const auto value = nlohmann::json::parse(it->second);
    // AsInt has already taken the integers that fit, so an unsigned one found here is above the
    // int range, and for a signed one the sign tells which limit is nearer.
    if (value.is_number_unsigned())
        return std::numeric_limits<int>::max();
    if (value.is_number_integer())
        return value.get<std::int64_t>() < 0 ? std::numeric_limits<int>::min()
                                             : std::numeric_limits<int>::max();
    return std::nullopt;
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
    // The result is not looked at, because a folder that is still missing makes the write below
    // fail, and that failure is logged.
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::string error;
    if (!WriteFileAtomically(file_, json.dump(2) + "\n", error)) {
        log_.Error("settings not saved: " + error);
    }
}

}  // namespace platform
