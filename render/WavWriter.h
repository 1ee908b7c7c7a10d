#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// Writes 16-bit PCM WAV files from float samples, clipping to full scale. The data goes to a
// temporary file that takes the final name only when Finish succeeds; a writer that fails
// writes no more and removes its temporary file when it goes.
class WavWriter {
public:
    // The most sample bytes a WAV file holds: its sizes are 32-bit counts.
    static constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36;

    WavWriter(std::filesystem::path path, int sampleRate, int channels);
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    ~WavWriter();

    bool IsOpen() const { return file_ != nullptr; }
    // True once opening or a write has failed.
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }

    // Appends interleaved frames; false with Error() when they could not all be written, or
    // would make the file longer than a WAV file can be.
    bool Write(const float* samples, int frames);
    // Completes the header and gives the file its name; false with Error() on failure.
    bool Finish();

private:
    void WriteHeader(std::uint32_t dataBytes);

    std::filesystem::path path_;
    std::filesystem::path temp_;
    int sampleRate_;
    int channels_;
    std::FILE* file_ = nullptr;
    std::uint64_t dataBytes_ = 0;
    std::vector<std::int16_t> buffer_;
    std::string error_;
};
