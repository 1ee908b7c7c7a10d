#pragma once

#include <string>
#include <string_view>

namespace platform {

// Persistent settings and counters: integers by key, 0 for a key never set, and text settings.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual int GetInt(std::string_view key) const = 0;
    // The value of `key`, or `absent` for a key never set.
    virtual int GetIntOr(std::string_view key, int absent) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    // The text setting under `key`, or `absent` when the key holds no text.
    virtual std::string GetText(std::string_view key, std::string_view absent) const = 0;
};

}  // namespace platform
