#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace midi {

// How standard MIDI files lay their bytes down, for everything that writes them: numbers
// most significant byte first, variable-length quantities, chunks of a four-character id, a
// 32-bit length and a body, and the header chunk.
class SmfFormat {
public:
    using Bytes = std::vector<std::uint8_t>;

    // The largest variable-length quantity a file may hold: four bytes of seven bits.
    static constexpr std::uint32_t kMaxVarLen = 0x0FFFFFFF;

    // Appends the value in seven-bit groups, most significant first, each group but the last
    // with its high bit set. Values above kMaxVarLen take a fifth byte, which readers refuse.
    static void PutVarLen(Bytes& out, std::uint32_t value) {
        std::uint8_t groups[5];
        int count = 0;
        do {
            groups[count++] = value & 0x7F;
            value >>= 7;
        } while (value != 0);
        while (count-- > 0) {
            out.push_back(static_cast<std::uint8_t>(groups[count] | (count > 0 ? 0x80 : 0)));
        }
    }

    static void Put16(Bytes& out, std::uint16_t value) {
        out.push_back(static_cast<std::uint8_t>(value >> 8));
        out.push_back(static_cast<std::uint8_t>(value));
    }

    static void Put32(Bytes& out, std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            out.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }

    // Appends a chunk's id and the length it claims, which a damaged file may get wrong.
    static void PutChunkHeader(Bytes& out, std::string_view id, std::uint32_t length) {
        out.insert(out.end(), id.begin(), id.end());
        Put32(out, length);
    }

    // Appends a chunk with the true length of its body.
    static void PutChunk(Bytes& out, std::string_view id, std::span<const std::uint8_t> body) {
        PutChunkHeader(out, id, static_cast<std::uint32_t>(body.size()));
        out.insert(out.end(), body.begin(), body.end());
    }

    // Appends the header chunk: the format, the number of track chunks that follow, and the
    // ticks per quarter note (or, with the high bit set, the SMPTE division).
    static void PutHeader(Bytes& out, std::uint16_t format, std::uint16_t tracks,
                          std::uint16_t division) {
        PutChunkHeader(out, "MThd", 6);
        Put16(out, format);
        Put16(out, tracks);
        Put16(out, division);
    }
};

}  // namespace midi
