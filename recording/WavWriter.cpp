/*
 * Builds a whole WAV file in memory and hands it over for a single atomic write. The rate and
 * length are checked before encoding, so the 32-bit header fields cannot overflow. The header
 * starts with two zero sizes that are patched once the samples are in, and numbers are split into
 * bytes by hand, lowest first, whatever the machine's byte order.
 */
#include "recording/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/storage/AtomicFile.h"

namespace {
// The largest data chunk whose RIFF chunk size (data + 36) still fits in 32 bits.
constexpr std::uint64_t kMaxDataBytes = std::numeric_limits<std::uint32_t>::max() - 36;
}  // namespace

std::string WavWriter::Encode(std::span<const float> samples, int sampleRate,
                              std::size_t leadingSilence) {
    std::string out;
    // This is the exact final size: 100 silent and 1000 recorded samples give 44 + 2200 = 2244
    // bytes.
    out.reserve(kHeaderBytes + 2 * (leadingSilence + samples.size()));
    out += "RIFF";
    AppendU32(out, 0);  // chunk size, known once the samples are in
    out += "WAVEfmt ";
    AppendU32(out, 16);
    AppendU16(out, 1);  // integer PCM
    AppendU16(out, 1);  // mono
    AppendU32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, two for each mono sample: 44100 Hz gives 88200.
    AppendU32(out, static_cast<std::uint32_t>(sampleRate) * 2);
    AppendU16(out, 2);   // block align
    AppendU16(out, 16);  // bits per sample
    out += "data";
    AppendU32(out, 0);  // data size, likewise
    out.append(2 * leadingSilence, '\0');
    for (const float sample : samples) {
        // In double the product is exact, so only the rounding below decides the value.
        const double scaled = std::isnan(sample) ? 0.0 : static_cast<double>(sample) * 32767.0;
        // Clamping comes before the cast because converting an out-of-range value is undefined. A
        // sample of 1.5 becomes 32767 and -1.5 becomes -32768, while -1.0 gives -32767.
        const auto value =
            static_cast<std::int16_t>(std::nearbyint(std::clamp(scaled, -32768.0, 32767.0)));
        AppendU16(out, static_cast<std::uint16_t>(value));
    }
    // The RIFF size leaves out its own first 8 bytes: a file of 2244 bytes stores 2236 here and
    // 2200 as its data size.
    PutU32(out, 4, static_cast<std::uint32_t>(out.size() - 8));
    PutU32(out, 40, static_cast<std::uint32_t>(out.size() - kHeaderBytes));
    return out;
}

bool WavWriter::Write(const std::filesystem::path& path, std::span<const float> samples,
                      int sampleRate, std::string& error, std::size_t leadingSilence) {
    // The upper bound keeps the doubled rate in the header within a signed 32-bit number.
    if (sampleRate < 1 || sampleRate > std::numeric_limits<std::int32_t>::max() / 2) {
        error = path.string() + ": no WAV file holds a sample rate of " +
                std::to_string(sampleRate) + " Hz";
        return false;
    }
    // Counted in 64 bits so the byte total is not cut to 32 before the comparison; at most
    // 2147483629 samples pass.
    const std::uint64_t total = static_cast<std::uint64_t>(leadingSilence) + samples.size();
    if (2 * total > kMaxDataBytes) {
        error = path.string() + ": " + std::to_string(total) +
                " samples are more than a WAV file holds";
        return false;
    }
    return platform::WriteFileAtomically(path, Encode(samples, sampleRate, leadingSilence), error);
}

void WavWriter::AppendU16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void WavWriter::AppendU32(std::string& out, std::uint32_t value) {
    AppendU16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    AppendU16(out, static_cast<std::uint16_t>(value >> 16));
}

// Overwrites four bytes in place, so the string must already reach past `at + 3`.
void WavWriter::PutU32(std::string& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}
