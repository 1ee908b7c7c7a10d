/*
 * Decodes WAV data into mono float samples by two routes that share their rules: Decode walks the
 * chunks of a buffer in memory, while Read opens a file and lets ReadChunks seek from chunk to
 * chunk. On both routes DecodeFormat has to fill the Format before the data chunk is met, because
 * the frame size comes from it, and the first data chunk ends the walk. DecodeFrames then averages
 * and scales the samples for both. The sound is left alone until that data chunk is reached, so
 * earlier failures do not change it.
 */
#include "platform/WavReader.h"

#include <algorithm>
#include <new>
#include <string_view>

#include "platform/FileRequests.h"
#include "platform/WavWriter.h"

namespace platform {

namespace {
constexpr std::size_t kRiffHeader = 12;
constexpr std::size_t kChunkHeader = 8;
// Larger than any WAV file: its chunk sizes are 32-bit.
constexpr std::uintmax_t kLargestFile = 0xFFFFFFFFull + 8;

// Does no bounds check of its own: the caller makes sure that four bytes from `at` on exist.
bool TagIs(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view tag) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()) + at, 4) == tag;
}
}  // namespace

bool WavReader::Decode(std::span<const std::uint8_t> bytes, Sound& sound, std::string& error) {
    // The length test comes first, so that the tag tests never look past a short input. The RIFF
    // size at offset 4 is not consulted; chunks are bounded by the real byte count.
    if (bytes.size() < kRiffHeader || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) {
        error = "not a WAV file (no RIFF WAVE header)";
        return false;
    }
    Format format;
    // A tail of fewer than 8 bytes cannot hold a chunk header and ends the walk.
    for (std::size_t at = kRiffHeader; at + kChunkHeader <= bytes.size();) {
        const std::size_t size = U32(bytes, at + 4);
        const std::size_t body = at + kChunkHeader;
        // Compared by subtraction because body + size could wrap where size_t has 32 bits; the
        // loop condition keeps body within the input. With 50 bytes and a body at 44, a size of 6
        // passes and 7 fails.
        if (size > bytes.size() - body) {
            error = "a chunk runs past the end of the file";
            return false;
        }
        const auto chunk = bytes.subspan(body, size);
        if (TagIs(bytes, at, "fmt ") && !DecodeFormat(chunk, format, error))
            return false;
        if (TagIs(bytes, at, "data")) {
            // 0 channels means that no format chunk was decoded yet, as DecodeFormat refuses a
            // count of 0.
            if (format.channels == 0) {
                error = "the data chunk comes before the format chunk";
                return false;
            }
            DecodeSamples(chunk, format, sound);
            return true;
        }
        // Chunks start on even offsets.
        at = body + size + (size & 1);
    }
    error = "no data chunk";
    return false;
}

bool WavReader::Read(const std::filesystem::path& path, Sound& sound, std::string& error,
                     std::uintmax_t mostBytes) {
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(path, sizeError);
    // A failed size query is no error here; control goes on to OpenPlainFile. This limit holds
    // even when the caller passes a larger `mostBytes`.
    if (!sizeError && size > kLargestFile) {
        error = path.string() + ": larger than a WAV file can be";
        return false;
    }
    std::ifstream in;
    std::uintmax_t length = 0;
    if (!OpenPlainFile(path, in, length, error, mostBytes))
        return false;
    if (!ReadChunks(in, length, sound, error)) {
        error = path.string() + ": " + error;
        return false;
    }
    return true;
}

// Walks the chunks as Decode does, with the file's bytes read as they are needed: the format
// chunk whole, the samples a block at a time, so that reading a take holds little more than
// its sound.
bool WavReader::ReadChunks(std::ifstream& in, std::uintmax_t length, Sound& sound,
                           std::string& error) {
    std::uint8_t header[kRiffHeader];
    // True only when all `count` bytes arrived, since a short read sets the stream's fail bit.
    const auto readInto = [&in](std::uint8_t* into, std::size_t count) {
        return static_cast<bool>(
            in.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count)));
    };
    if (length < kRiffHeader || !readInto(header, kRiffHeader) || !TagIs(header, 0, "RIFF") ||
        !TagIs(header, 8, "WAVE")) {
        error = "not a WAV file (no RIFF WAVE header)";
        return false;
    }
    Format format;
    for (std::uintmax_t at = kRiffHeader; at + kChunkHeader <= length;) {
        // Seeks to an absolute offset each time, so it does not matter how much of the previous
        // chunk was read. After the header the stream stands at the chunk's body, where the reads
        // below go on.
        in.seekg(static_cast<std::streamoff>(at));
        if (!readInto(header, kChunkHeader)) {
            error = "read failed";
            return false;
        }
        const std::uintmax_t size = U32(header, 4);
        const std::uintmax_t body = at + kChunkHeader;
        if (size > length - body) {
            error = "a chunk runs past the end of the file";
            return false;
        }
        if (TagIs(header, 0, "fmt ")) {
            // Its first 16 bytes say all that is read of it.
            std::vector<std::uint8_t> chunk(std::min<std::uintmax_t>(size, 16));
            if (!readInto(chunk.data(), chunk.size())) {
                error = "read failed";
                return false;
            }
            // A chunk shorter than 16 bytes gave a shorter buffer, which is refused here.
            if (!DecodeFormat(chunk, format, error))
                return false;
        }
        if (TagIs(header, 0, "data")) {
            if (format.channels == 0) {
                error = "the data chunk comes before the format chunk";
                return false;
            }
            return ReadSamples(in, static_cast<std::size_t>(size), format, sound, error);
        }
        // An odd size is followed by one pad byte: a body at 20 with size 5 puts the next header
        // at 26.
        at = body + size + (size & 1);
    }
    error = "no data chunk";
    return false;
}

bool WavReader::ReadSamples(std::ifstream& in, std::size_t size, const Format& format, Sound& sound,
                            std::string& error) {
    const std::size_t frameBytes = 2 * static_cast<std::size_t>(format.channels);
    // The division drops an incomplete last frame: 10 bytes of stereo give 2 frames, and the last
    // 2 bytes are ignored.
    const std::size_t frames = size / frameBytes;
    try {
        sound.samples.assign(frames, 0.0f);
    } catch (const std::bad_alloc&) {
        error = std::to_string(frames) + " frames, more than the memory holds";
        return false;
    }
    sound.sampleRate = format.sampleRate;
    constexpr std::size_t kBlockFrames = 16384;
    // Sized for the largest block needed: 40000 frames are read as 16384, 16384 and 7232. An empty
    // data chunk skips the loop and succeeds with no samples.
    std::vector<std::uint8_t> block(std::min(frames, kBlockFrames) * frameBytes);
    for (std::size_t done = 0; done < frames;) {
        const std::size_t count = std::min(frames - done, kBlockFrames);
        // A failure here leaves the sound decoded up to `done` and zero after it, so callers must
        // go by the result.
        if (!in.read(reinterpret_cast<char*>(block.data()),
                     static_cast<std::streamsize>(count * frameBytes))) {
            error = "read failed";
            return false;
        }
        DecodeFrames(std::span(block).first(count * frameBytes), format,
                     std::span(sound.samples).subspan(done, count));
        done += count;
    }
    return true;
}

// Writes `format` only after every check has passed, so a refused chunk leaves it as it was.
bool WavReader::DecodeFormat(std::span<const std::uint8_t> chunk, Format& format,
                             std::string& error) {
    if (chunk.size() < 16) {
        error = "the format chunk is too short";
        return false;
    }
    const int audioFormat = U16(chunk, 0);
    const int channels = U16(chunk, 2);
    const std::uint32_t rate = U32(chunk, 4);
    const int bits = U16(chunk, 14);
    // Only format code 1 is taken, so a file marked extensible (0xFFFE) is refused even if its
    // samples are 16-bit PCM.
    if (audioFormat != 1 || bits != 16) {
        error = "not 16-bit integer PCM (format " + std::to_string(audioFormat) + ", " +
                std::to_string(bits) + " bits)";
        return false;
    }
    // DecodeFrames divides by the channel count, and the rate must fit an int.
    if (channels == 0 || rate == 0 || rate > 0x7FFFFFFF) {
        error = "no channels or no sample rate";
        return false;
    }
    format.channels = channels;
    format.sampleRate = static_cast<int>(rate);
    return true;
}

void WavReader::DecodeSamples(std::span<const std::uint8_t> chunk, const Format& format,
                              Sound& sound) {
    const std::size_t frameBytes = 2 * static_cast<std::size_t>(format.channels);
    sound.sampleRate = format.sampleRate;
    // The size set here tells DecodeFrames how many frames to decode.
    sound.samples.assign(chunk.size() / frameBytes, 0.0f);
    DecodeFrames(chunk, format, sound.samples);
}

// The length of `samples` drives the loop; `bytes` must hold that many whole frames, which is not
// checked here.
void WavReader::DecodeFrames(std::span<const std::uint8_t> bytes, const Format& format,
                             std::span<float> samples) {
    const std::size_t frameBytes = 2 * static_cast<std::size_t>(format.channels);
    for (std::size_t frame = 0; frame < samples.size(); ++frame) {
        double sum = 0.0;
        for (int channel = 0; channel < format.channels; ++channel)
            sum += static_cast<std::int16_t>(U16(bytes, frame * frameBytes + 2 * channel));
        // Stereo values 100 and 300 average to 200 and become about 0.0061. A mono -32768 comes
        // out slightly below -1.
        samples[frame] = static_cast<float>(sum / format.channels / WavWriter::kFullScale);
    }
}

// Low byte first, whatever the host's byte order: 0x34 0x12 reads as 0x1234. The caller guarantees
// the bounds.
std::uint16_t WavReader::U16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t WavReader::U32(std::span<const std::uint8_t> bytes, std::size_t at) {
    // The high half is widened before the shift, which could otherwise reach the sign bit of an
    // int.
    return U16(bytes, at) | static_cast<std::uint32_t>(U16(bytes, at + 2)) << 16;
}

}  // namespace platform
