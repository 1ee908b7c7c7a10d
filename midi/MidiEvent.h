#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace midi {

// Status kinds of MIDI events; channel kinds carry their channel separately.
namespace command {
constexpr std::uint8_t kNoteOff = 0x80;
constexpr std::uint8_t kNoteOn = 0x90;
constexpr std::uint8_t kKeyPressure = 0xA0;
constexpr std::uint8_t kControlChange = 0xB0;
constexpr std::uint8_t kProgramChange = 0xC0;
constexpr std::uint8_t kChannelPressure = 0xD0;
constexpr std::uint8_t kPitchBend = 0xE0;
constexpr std::uint8_t kSysEx = 0xF0;
constexpr std::uint8_t kSysExEscape = 0xF7;
constexpr std::uint8_t kMeta = 0xFF;
}  // namespace command

namespace meta {
constexpr std::uint8_t kText = 1;
constexpr std::uint8_t kLyric = 5;
constexpr std::uint8_t kEndOfTrack = 0x2F;
constexpr std::uint8_t kTempo = 0x51;
}  // namespace meta

// One event of a MIDI file at its absolute position in the file's own ticks. Its text and data
// lie in the MidiFile it was read from and last as long as that file.
struct MidiEvent {
    std::int64_t tick = 0;
    std::uint8_t command = 0;   // status kind: 0x80..0xE0, 0xF0 / 0xF7 for SysEx, 0xFF for meta
    std::uint8_t channel = 0;   // channel events: 0..15
    std::uint8_t data1 = 0;     // channel events: note, controller, program ...
    std::uint8_t data2 = 0;     // channel events: velocity, value ...
    std::uint8_t metaType = 0;  // meta events: the meta type; 0 for other events
    int track = 0;              // index of the track chunk the event was read from
    std::string_view text;      // text-like meta events (types 1 to 15): the text in UTF-8
    std::span<const std::uint8_t> data;  // meta and SysEx events: their bytes after the length
};

}  // namespace midi
