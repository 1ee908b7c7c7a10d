#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "midi/MidiFile.h"
#include "platform/ResourceStore.h"

namespace core {

// Where a song's playable MIDI bytes come from: the songs of the resource store, kept
// scrambled, or a plain MIDI file on disk, named by its absolute path.
class SongResource {
public:
    // The largest song file read: what the MIDI loader reads at most.
    static constexpr std::uintmax_t kMaxFileBytes = midi::MidiFile::kMaxBytes;

    // The song `name`: the plain file when the name is an absolute path (a name the resource
    // store never holds), else the unscrambled song resource. None when it is missing, empty or
    // cannot be read.
    static std::optional<std::vector<std::uint8_t>> Bytes(const platform::ResourceStore& resources,
                                                          const std::string& name);
    // The bytes of a plain file of a song; none, with the reason in `error`, when it is missing,
    // empty, not a regular file (a folder, a pipe, a device) or larger than kMaxFileBytes.
    static std::optional<std::vector<std::uint8_t>> FileBytes(const std::filesystem::path& file,
                                                              std::string& error);
};

}  // namespace core
