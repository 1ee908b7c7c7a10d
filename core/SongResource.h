#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ResourceStore.h"

// The songs of the resource store are kept scrambled; this reads one back as playable MIDI.
class SongResource {
public:
    // The unscrambled bytes of the song resource `name`, or none when it is missing or empty.
    static std::optional<std::vector<std::uint8_t>> Bytes(const platform::ResourceStore& resources,
                                                          const std::string& name);
};
