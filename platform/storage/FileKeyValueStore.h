#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"

namespace platform {

// Integers by key in a JSON file, rewritten whole and atomically on every change. Values of
// other kinds (text settings written by hand) are read as they are and written back unchanged;
// so are integers beyond 32 bits, which read as the nearest 32-bit one.
class FileKeyValueStore : public KeyValueStore {
public:
    // Reads the file if there is one. An unreadable file is logged and kept aside as
    // JsonObjectFile keeps it, so that no later change destroys it, and the store starts empty.
    FileKeyValueStore(std::filesystem::path file, Log& log);

    int GetInt(std::string_view key) const override;
    int GetIntOr(std::string_view key, int absent) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetText(std::string_view key, std::string_view absent) const override;

private:
    // An integer beyond 32 bits kept under `key`, held to the nearest 32-bit one.
    std::optional<int> LargeInt(std::string_view key) const;
    void Save() const;
    void KeepUnreadableFile(const std::string& reason) const;

    std::filesystem::path file_;
    Log& log_;
    std::map<std::string, int, std::less<>> values_;
    // The values that are no integers, as JSON text.
    std::map<std::string, std::string, std::less<>> others_;
};

}  // namespace platform
