/*
 * Collects chunks in one byte buffer, in the order of the calls, and puts the RIFF header in front
 * when the bytes are asked for. Format and samples are independent: nothing compares them or
 * requires either, so a file may contradict itself or lack a chunk.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Builds RIFF WAVE files chunk by chunk, for fixtures that a writer would never produce.
class WavBytes {
public:
    // The tag should have four characters, which is not checked. An odd body is followed by a zero
    // byte that its size leaves out: 3 bytes are stored as 4 under a size of 3.
    WavBytes& Chunk(const std::string& tag, const std::vector<std::uint8_t>& body) {
        Tag(tag);
        U32(static_cast<std::uint32_t>(body.size()));
        body_.insert(body_.end(), body.begin(), body.end());
        if (body.size() % 2 == 1)
            body_.push_back(0);
        return *this;
    }
    WavBytes& Format(int audioFormat, int channels, std::uint32_t rate, int bits) {
        std::vector<std::uint8_t> b;
        auto u16 = [&b](unsigned v) {
            b.push_back(v & 0xFF);
            b.push_back((v >> 8) & 0xFF);
        };
        // Bytes per frame: 2 channels of 16 bits give 4. At 44100 frames a second the byte rate is
        // 176400, or 0x2B110, written as the halves B110 and 0002, low half first.
        const unsigned align = static_cast<unsigned>(channels * bits / 8);
        u16(audioFormat);
        u16(channels);
        u16(rate & 0xFFFF);
        u16(rate >> 16);
        u16((rate * align) & 0xFFFF);
        u16((rate * align) >> 16);
        u16(align);
        u16(bits);
        return Chunk("fmt ", b);
    }
    WavBytes& Data(const std::vector<std::int16_t>& samples) {
        std::vector<std::uint8_t> b;
        for (const std::int16_t s : samples) {
            // Made unsigned before the split, so -2 becomes FFFE and is stored as FE FF.
            b.push_back(static_cast<std::uint16_t>(s) & 0xFF);
            b.push_back(static_cast<std::uint16_t>(s) >> 8);
        }
        return Chunk("data", b);
    }
    // The file: "RIFF", its size, "WAVE" and the chunks.
    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
        // The size covers "WAVE" and the chunks, but not the eight bytes before them; with no
        // chunks it is 4.
        const auto size = static_cast<std::uint32_t>(body_.size() + 4);
        for (int i = 0; i < 4; ++i)
            out.push_back((size >> (8 * i)) & 0xFF);
        out.insert(out.end(), {'W', 'A', 'V', 'E'});
        out.insert(out.end(), body_.begin(), body_.end());
        return out;
    }
    void WriteTo(const std::filesystem::path& path) const {
        const auto bytes = Bytes();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

private:
    void Tag(const std::string& tag) { body_.insert(body_.end(), tag.begin(), tag.end()); }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            body_.push_back((v >> (8 * i)) & 0xFF);
    }

    std::vector<std::uint8_t> body_;
};
