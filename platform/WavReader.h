#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Reads 16-bit integer PCM WAV files, such as the takes, into mono float samples.
class WavReader {
public:
    struct Sound {
        int sampleRate = 0;
        // One sample a frame, the channels averaged; each 16-bit value v becomes v / 32767,
        // the inverse of WavWriter's scale, so that a take read and written again keeps its
        // bytes.
        std::vector<float> samples;
    };

    // False, with a message in `error`, when the bytes are not a 16-bit PCM WAV file whose
    // chunks lie within them.
    static bool Decode(std::span<const std::uint8_t> bytes, Sound& sound, std::string& error);
    // The same for a file; the message then names it.
    static bool Read(const std::filesystem::path& path, Sound& sound, std::string& error);

private:
    struct Format {
        int channels = 0;
        int sampleRate = 0;
    };
    static bool DecodeFormat(std::span<const std::uint8_t> chunk, Format& format,
                             std::string& error);
    static void DecodeSamples(std::span<const std::uint8_t> chunk, const Format& format,
                              Sound& sound);
    static std::uint16_t U16(std::span<const std::uint8_t> bytes, std::size_t at);
    static std::uint32_t U32(std::span<const std::uint8_t> bytes, std::size_t at);
};

}  // namespace platform
