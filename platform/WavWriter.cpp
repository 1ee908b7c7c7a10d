/*
 * Streams samples into a WAV file whose sizes are known only at the end. The constructor puts down
 * a blank header, WriteSilence and Write append data after it, and Finish writes the real header
 * over the blank one and commits. Reserve counts the bytes before they are written, and Header
 * reports that count. The first error sticks: later writes and Finish return false before they
 * touch `file_`, which is empty when the format was refused.
 */
#include "platform/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// Samples converted and written at a time, so that a long sound needs no copy of its own.
constexpr std::size_t kChunkSamples = 8192;

void AppendU16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void AppendU32(std::string& out, std::uint32_t value) {
    AppendU16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    AppendU16(out, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace

WavWriter::WavWriter(std::filesystem::path path, int sampleRate, int channels)
    : path_(std::move(path)), sampleRate_(sampleRate), channels_(channels) {
    // Comes before the rate test, which divides by 2 x channels and so cannot take a count of 0.
    if (channels != 1 && channels != 2) {
        error_ = path_.string() + ": a WAV file is written with 1 or 2 channels, not " +
                 std::to_string(channels);
        return;
    }
    // The byte rate, rate x channels x 2, is a 32-bit count that readers take as signed.
    if (sampleRate < 1 || sampleRate > std::numeric_limits<std::int32_t>::max() / (2 * channels)) {
        error_ = path_.string() + ": no WAV file holds a sample rate of " +
                 std::to_string(sampleRate) + " Hz";
        return;
    }
    file_.emplace(path_);
    // The sizes are known once the samples are in.
    Append(std::string(kHeaderBytes, '\0'));
}

std::int16_t WavWriter::ToPcm(float sample) {
    // std::clamp lets a NaN through, and lrintf has no defined value for it.
    if (std::isnan(sample))
        return 0;
    // 0.5 gives 16383.5 and rounds to 16384, the even neighbour, in the default rounding mode.
    return static_cast<std::int16_t>(std::lrintf(std::clamp(sample, -1.0f, 1.0f) * kFullScale));
}

bool WavWriter::WriteSilence(std::uint64_t frames) {
    // Beyond any file either way; kept from wrapping when multiplied.
    frames = std::min(frames, kMaxDataBytes);
    // Without the cap above, 2^63 stereo frames would wrap to 0 samples and count as written.
    if (!Reserve(frames * channels_))
        return false;
    for (std::uint64_t left = frames * channels_; left > 0;) {
        const std::size_t now = std::min<std::uint64_t>(left, kChunkSamples);
        // Set anew each round because the last one may be shorter: 20000 samples go out as 8192,
        // 8192 and 3616.
        buffer_.assign(2 * now, '\0');
        if (!Append(buffer_))
            return false;
        left -= now;
    }
    return true;
}

bool WavWriter::Write(std::span<const float> samples) {
    if (!Reserve(samples.size()))
        return false;
    while (!samples.empty()) {
        const auto now = samples.first(std::min(samples.size(), kChunkSamples));
        buffer_.clear();
        for (const float sample : now)
            AppendU16(buffer_, static_cast<std::uint16_t>(ToPcm(sample)));
        if (!Append(buffer_))
            return false;
        samples = samples.subspan(now.size());
    }
    return true;
}

bool WavWriter::Finish() {
    if (Failed())
        return false;
    // The header must be in place before Commit; if writing it fails, Commit is not reached.
    if (file_->WriteAt(0, Header()) && file_->Commit())
        return true;
    error_ = file_->Error();
    return false;
}

bool WavWriter::WriteFile(const std::filesystem::path& path, std::span<const float> samples,
                          int sampleRate, int channels, std::string& error,
                          std::uint64_t leadingSilence) {
    WavWriter writer(path, sampleRate, channels);
    // A constructor failure shows up here even with no silence to write, as Reserve tests Failed
    // first.
    if (writer.WriteSilence(leadingSilence) && writer.Write(samples) && writer.Finish())
        return true;
    error = writer.Error();
    return false;
}

bool WavWriter::Reserve(std::uint64_t samples) {
    if (Failed())
        return false;
    // The first test keeps 2 x samples from wrapping, so the sum in the second cannot wrap either.
    if (samples > kMaxDataBytes / 2 || dataBytes_ + 2 * samples > kMaxDataBytes) {
        error_ = path_.string() + ": more samples than a WAV file holds";
        return false;
    }
    // Counted before the write. If that write fails, the count is too high, but the error keeps
    // Finish from using it.
    dataBytes_ += 2 * samples;
    return true;
}

// Needs `file_` to be set: the constructor fills it first, and the other callers pass Reserve
// before coming here.
bool WavWriter::Append(const std::string& bytes) {
    if (file_->Write(bytes))
        return true;
    error_ = file_->Error();
    return false;
}

std::string WavWriter::Header() const {
    const auto blockAlign = static_cast<std::uint16_t>(2 * channels_);
    std::string out = "RIFF";
    // 36 is what follows this field ahead of the samples: 4 for WAVE, 24 for the format chunk and
    // 8 for the data chunk's header. 100 data bytes give 136.
    AppendU32(out, static_cast<std::uint32_t>(36 + dataBytes_));
    out += "WAVEfmt ";
    AppendU32(out, 16);
    AppendU16(out, 1);  // integer PCM
    AppendU16(out, static_cast<std::uint16_t>(channels_));
    AppendU32(out, static_cast<std::uint32_t>(sampleRate_));
    AppendU32(out, static_cast<std::uint32_t>(sampleRate_) * blockAlign);
    AppendU16(out, blockAlign);
    AppendU16(out, 16);  // bits per sample
    out += "data";
    // Always even, at 2 bytes a sample, so no pad byte has to follow the data.
    AppendU32(out, static_cast<std::uint32_t>(dataBytes_));
    return out;
}

}  // namespace platform
