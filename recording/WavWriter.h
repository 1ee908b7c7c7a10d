#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

// The take's file: a mono 16-bit PCM WAV with the 44-byte header and no chunk but "fmt " and
// "data". Each sample s is scaled to s x 32767 and rounded to the nearest integer, halves to
// the even neighbour; a scaled value outside -32768..32767 is clipped to the range, and a sample
// that is not a number is written as silence, so the take keeps its length and timing.
class WavWriter {
public:
    static constexpr std::size_t kHeaderBytes = 44;

    // Writes the file, replacing any file of that name through a temporary file, so a failure
    // leaves no half file: `leadingSilence` silent samples, then `samples`. False, with a
    // message in `error`, when it failed.
    static bool Write(const std::filesystem::path& path, std::span<const float> samples,
                      int sampleRate, std::string& error, std::size_t leadingSilence = 0);

private:
    // The whole file's bytes for `samples` recorded at `sampleRate` Hz.
    static std::string Encode(std::span<const float> samples, int sampleRate,
                              std::size_t leadingSilence);
    static void AppendU16(std::string& out, std::uint16_t value);
    static void AppendU32(std::string& out, std::uint32_t value);
    static void PutU32(std::string& out, std::size_t at, std::uint32_t value);
};
