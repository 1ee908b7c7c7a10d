#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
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
    // The same for a file, read a part at a time so that little more than the sound is held;
    // the message then names it. A file of more than `mostBytes` is refused too.
    static bool Read(const std::filesystem::path& path, Sound& sound, std::string& error,
                     std::uintmax_t mostBytes = 0xFFFFFFFFull + 8);

private:
    struct Format {
        int channels = 0;
        int sampleRate = 0;
    };
    static bool DecodeFormat(std::span<const std::uint8_t> chunk, Format& format,
                             std::string& error);
    static void DecodeSamples(std::span<const std::uint8_t> chunk, const Format& format,
                              Sound& sound);
    // As many frames of `bytes` as `samples` holds.
    static void DecodeFrames(std::span<const std::uint8_t> bytes, const Format& format,
                             std::span<float> samples);
    static bool ReadChunks(std::ifstream& in, std::uintmax_t length, Sound& sound,
                           std::string& error);
    static bool ReadSamples(std::ifstream& in, std::size_t size, const Format& format, Sound& sound,
                            std::string& error);
    static std::uint16_t U16(std::span<const std::uint8_t> bytes, std::size_t at);
    static std::uint32_t U32(std::span<const std::uint8_t> bytes, std::size_t at);
};

}  // namespace platform
