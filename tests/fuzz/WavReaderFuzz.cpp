// The take reader on any bytes: a sound it reads has a rate and samples within full scale, reads
// the same from a file, and, written as a mono 16-bit take, reads back to the same samples.
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/WavReader.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using fuzz::Check;

void PutU16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// The sound as a mono 16-bit PCM file, each sample scaled by 32767 as the take writer does.
std::vector<std::uint8_t> MonoFile(const platform::WavReader::Sound& sound) {
    const auto dataBytes = static_cast<std::uint32_t>(2 * sound.samples.size());
    const auto rate = static_cast<std::uint32_t>(sound.sampleRate);
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, 1);
    PutU32(out, rate);
    PutU32(out, 2 * rate);
    PutU16(out, 2);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (const float sample : sound.samples) {
        const long value = std::lround(static_cast<double>(sample) * 32767.0);
        PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::Scratch scratch;
    platform::WavReader::Sound sound;
    std::string error;
    const bool read = platform::WavReader::Decode(std::span(data, size), sound, error);

    const std::filesystem::path file = scratch.Fresh() / "take.wav";
    fuzz::WriteText(file, fuzz::AsText(data, size));
    platform::WavReader::Sound fromFile;
    std::string fileError;
    Check(platform::WavReader::Read(file, fromFile, fileError) == read,
          "a file reads as its bytes decode");
    Check(read ? fileError.empty() : fileError == file.string() + ": " + error,
          "a file's error is its bytes' error with its name");
    if (!read) {
        Check(!error.empty(), "a refusal says why");
        return 0;
    }
    Check(fromFile.sampleRate == sound.sampleRate && fromFile.samples == sound.samples,
          "a file reads the same sound as its bytes");
    Check(sound.sampleRate > 0, "a sound has a rate");
    for (const float sample : sound.samples)
        Check(std::isfinite(sample) && sample >= -32768.0f / 32767.0f && sample <= 1.0f,
              "samples lie within full scale");

    platform::WavReader::Sound again;
    Check(platform::WavReader::Decode(MonoFile(sound), again, error),
          "a sound written as a take reads back");
    Check(again.sampleRate == sound.sampleRate && again.samples.size() == sound.samples.size(),
          "a take written keeps its rate and length");
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        const double scaled = static_cast<double>(sound.samples[i]) * 32767.0;
        // A sample of one 16-bit value (a mono file's) comes back exactly.
        if (std::fabs(scaled - std::round(scaled)) < 1e-3)
            Check(again.samples[i] == sound.samples[i], "a take's samples come back exactly");
    }
    return 0;
}
