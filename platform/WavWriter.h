#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/storage/AtomicFile.h"

namespace platform {

// Writes 16-bit integer PCM WAV files, mono or stereo: the 44-byte header of a "fmt " and a
// "data" chunk, nothing else, then the frames in order, channels interleaved. A sample s is
// clipped to -1..1 and becomes s x 32767 (a float product) rounded to the nearest integer,
// halves to the even neighbour, so full scale is +-32767 either way; a sample that is not a
// number becomes 0, so the sound keeps its length and timing. WavReader gives each value v back
// as v / 32767, so a file read and written again keeps its bytes, but for -32768, which lies
// beyond full scale and comes back as -32767. The file takes its name only when Finish
// succeeds, as an AtomicFile.
class WavWriter {
public:
    static constexpr std::size_t kHeaderBytes = 44;
    // The most sample bytes a WAV file holds: its RIFF size, data + 36, is a 32-bit count.
    static constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36;
    // The 16-bit value of a full-scale sample, 1.0; WavReader divides by it.
    static constexpr float kFullScale = 32767.0f;

    // A file of `channels` (1 or 2) at `sampleRate` Hz; Failed() at once when no WAV file holds
    // them, which leaves the disk untouched, or when the file cannot be made.
    WavWriter(std::filesystem::path path, int sampleRate, int channels);

    // True once the format was refused or a write failed; Error() then says why, naming the file.
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }

    // Each of these three is false once failed; frames that would make the file longer than a
    // WAV file can be fail before any of them is written.
    // Appends `frames` silent frames.
    bool WriteSilence(std::uint64_t frames);
    // Appends whole frames of interleaved samples.
    bool Write(std::span<const float> samples);
    // Completes the header and gives the file its name.
    bool Finish();

    // A whole file at once: `leadingSilence` silent frames, then `samples`. False, with a
    // message in `error`, when it failed; the old file is then as it was.
    static bool WriteFile(const std::filesystem::path& path, std::span<const float> samples,
                          int sampleRate, int channels, std::string& error,
                          std::uint64_t leadingSilence = 0);

    // The 16-bit value of one sample.
    static std::int16_t ToPcm(float sample);

private:
    // Counts `samples` more into the data; false, failed, when a WAV file holds no more.
    bool Reserve(std::uint64_t samples);
    bool Append(const std::string& bytes);
    std::string Header() const;

    std::filesystem::path path_;
    int sampleRate_;
    int channels_;
    std::optional<AtomicFile> file_;
    std::uint64_t dataBytes_ = 0;
    std::string buffer_;
    std::string error_;
};

}  // namespace platform
