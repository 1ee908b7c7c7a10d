#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "browse/OwnSong.h"
#include "midi/MidiFile.h"
#include "tool/CreditLists.h"

namespace browse {

// Reads one file of the singer's own song folders: its title and artist (the KAR header's "@T"
// lines, else the first track's name, else the file name as the content tool splits it) and
// how long it lasts, or why it is no song.
class OwnSongReader {
public:
    // A song that lasts longer is refused, as no one sings it through.
    static constexpr double kMostSeconds = 3600.0;

    // A MIDI or KAR file by its name: .mid, .midi or .kar in any letter case.
    static bool IsSongFile(const std::filesystem::path& file);
    // Reads the file, whose size and modification time the caller took when it found it.
    static OwnSong Read(const std::filesystem::path& file, std::uint64_t size,
                        std::int64_t modified);
    // The words of the song in the file, as the content tool's extraction and credit filter
    // make them; empty when it has none or cannot be read.
    static std::string Words(const std::filesystem::path& file, const tool::CreditLists& credits);

private:
    // Why the bytes hold no song to sing, or nothing.
    static std::string Refusal(std::span<const std::uint8_t> bytes, const midi::MidiFile& song);
    // True when a chunk of the standard MIDI file runs past its end.
    static bool Truncated(std::span<const std::uint8_t> bytes);
    static void TakeNames(const midi::MidiFile& song, const std::filesystem::path& file,
                          OwnSong& read);
};

}  // namespace browse
