/*
 * Loads a file through a reader made for one call.
 */
#include "midi/MidiFile.h"

#include "midi/MidiFileReader.h"

namespace midi {

MidiFile MidiFile::Load(std::span<const std::uint8_t> bytes) {
    return MidiFileReader(bytes).Read();
}

}  // namespace midi
