/*
 * Loads a song resource, removes its filler bytes and returns the playable MIDI bytes, while
 * `instance` keeps pointing to the first manager created until that one is destroyed.
 */
#include "core/GameManager.h"

#include "core/CryptoHelper.h"

GameManager* GameManager::instance = nullptr;

GameManager::GameManager(const platform::ResourceStore& resources) : resources_(resources) {
    if (instance == nullptr) instance = this;
}

GameManager::~GameManager() {
    if (instance == this) instance = nullptr;
}

std::optional<std::vector<std::uint8_t>> GameManager::GetBytesFromRes(
    const std::string& fileMidi) const {
    std::optional<std::vector<std::uint8_t>> resource = resources_.LoadBytes(fileMidi);
    if (!resource) return std::nullopt;
    std::vector<std::uint8_t> bytes = CryptoHelper::DecryptToBytes(*resource);
    // Releases the scrambled copy early; `bytes` holds its own data.
    resource.reset();
    if (bytes.empty()) return std::nullopt;
    return bytes;
}
