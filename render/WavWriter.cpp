/*
 * Streams float samples into a 16-bit PCM WAV file block by block, without holding the whole sound
 * in memory. Opening creates a ".part" file with a header of zero sizes, each write adds to a byte
 * count, and finishing rewrites the header from that count and renames the file. The first error
 * stays set and stops later writes and the finish, leaving the destructor to discard the partial
 * file.
 */
#include "render/WavWriter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace {

void Put16(std::uint8_t* at, std::uint16_t v) {
    at[0] = v & 0xFF;
    at[1] = v >> 8;
}

void Put32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        at[i] = (v >> (8 * i)) & 0xFF;
}

}  // namespace

// The temporary name is built from the stored path, so `path_` must stay declared before `temp_`.
// Both lie in the same folder, which keeps the final rename within one file system.
WavWriter::WavWriter(std::filesystem::path path, int sampleRate, int channels)
    : path_(std::move(path)),
      temp_(path_.string() + ".part"),
      sampleRate_(sampleRate),
      channels_(channels) {
    file_ = std::fopen(temp_.c_str(), "wb");
    if (file_ == nullptr) {
        error_ = temp_.string() + ": " + std::strerror(errno);
        return;
    }
    WriteHeader(0);
}

WavWriter::~WavWriter() {
    // A file still open here was never finished, so it is dropped.
    if (file_ != nullptr) {
        std::fclose(file_);
        std::remove(temp_.c_str());
    }
}

void WavWriter::WriteHeader(std::uint32_t dataBytes) {
    std::uint8_t header[44];
    std::memcpy(header, "RIFF", 4);
    Put32(header + 4, 36 + dataBytes);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    Put32(header + 16, 16);
    Put16(header + 20, 1);  // PCM
    Put16(header + 22, static_cast<std::uint16_t>(channels_));
    Put32(header + 24, static_cast<std::uint32_t>(sampleRate_));
    // For 48000 Hz stereo this is 192000 bytes per second, and the block size below is 4.
    Put32(header + 28, static_cast<std::uint32_t>(sampleRate_ * channels_ * 2));
    Put16(header + 32, static_cast<std::uint16_t>(channels_ * 2));
    Put16(header + 34, 16);
    std::memcpy(header + 36, "data", 4);
    Put32(header + 40, dataBytes);
    // A failure here shows only in the stream's error flag, which stays set until the finish
    // checks it.
    std::fwrite(header, 1, sizeof header, file_);
}

bool WavWriter::Write(const float* samples, int frames) {
    if (file_ == nullptr || Failed())
        return false;
    const std::size_t count = static_cast<std::size_t>(frames) * channels_;
    // Tested before anything of the block is written; a block that would not fit ends the whole
    // file, not just itself.
    if (dataBytes_ + count * sizeof(std::int16_t) > kMaxDataBytes) {
        error_ = path_.string() + ": too long for a WAV file";
        return false;
    }
    buffer_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Full scale maps to 32767 on both sides, so -32768 is never written; 0.5 gives 16383.5,
        // rounded to 16384 in the default mode.
        const float scaled = std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f;
        buffer_[i] = static_cast<std::int16_t>(std::lrintf(scaled));
    }
    // Little-endian machines write the samples as they are.
    if (std::fwrite(buffer_.data(), sizeof(std::int16_t), count, file_) != count) {
        error_ = temp_.string() + ": " + std::strerror(errno);
        return false;
    }
    dataBytes_ += count * sizeof(std::int16_t);
    return true;
}

bool WavWriter::Finish() {
    if (file_ == nullptr || Failed())
        return false;
    // The header has a fixed 44 bytes, so rewriting it covers the first one exactly and leaves the
    // samples alone.
    std::fseek(file_, 0, SEEK_SET);
    WriteHeader(static_cast<std::uint32_t>(dataBytes_));
    const bool ok = std::ferror(file_) == 0;
    // Closing flushes buffered bytes and can itself fail, so its result counts too. Clearing the
    // pointer keeps the destructor from closing the file again and makes a second finish return
    // false.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!ok || !closed) {
        error_ = temp_.string() + ": write failed";
        std::remove(temp_.c_str());
        return false;
    }
    if (std::rename(temp_.c_str(), path_.c_str()) != 0) {
        error_ = path_.string() + ": " + std::strerror(errno);
        std::remove(temp_.c_str());
        return false;
    }
    return true;
}
