#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ResourceStore.h"

// The app controller: the only component that selects, starts, toggles and steps songs.
class GameManager {
public:
    static GameManager* instance;

    explicit GameManager(const platform::ResourceStore& resources);
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;
    ~GameManager();

    // The playable MIDI bytes of a song resource, or none when it is missing or empty.
    std::optional<std::vector<std::uint8_t>> GetBytesFromRes(const std::string& fileMidi) const;

private:
    const platform::ResourceStore& resources_;
};
