#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/AtomicFile.h"

struct sf_private_tag;

namespace platform {

class SndFileLibrary;

// Writes a sound file through libsndfile: FLAC and WAV as 16-bit PCM, Ogg Vorbis and MP3
// encoded, with the title, artist and date tags. Samples are clipped to full scale as the
// output stream clips them; the PCM formats then take each sample's 16-bit value by the WAV
// writer's rule, so a FLAC or WAV file holds exactly the values a take's WAV file would. The
// file is written as an AtomicFile: it takes its name only when Finish succeeds, and a failure
// at any point leaves no file of it behind. libsndfile is opened when first needed; without it
// no format is available and every writer fails with the reason.
class SoundFileWriter {
public:
    enum class Format { kFlac, kOggVorbis, kWav, kMp3 };
    struct Tags {
        std::string title;
        std::string artist;
        std::string date;
    };

    // The formats the installed libsndfile writes at `sampleRate` with `channels`, FLAC first.
    static std::vector<Format> Available(int sampleRate, int channels);
    // "FLAC", "Ogg Vorbis", "WAV", "MP3".
    static std::string_view Name(Format format);
    // The file name's ending without its dot: "flac", "ogg", "wav", "mp3".
    static std::string_view Extension(Format format);

    // Failed() at once when the format cannot hold the rate and channels, or the file cannot be
    // made.
    SoundFileWriter(std::filesystem::path path, Format format, int sampleRate, int channels,
                    const Tags& tags);
    SoundFileWriter(const SoundFileWriter&) = delete;
    SoundFileWriter& operator=(const SoundFileWriter&) = delete;
    ~SoundFileWriter();

    // True once anything failed; Error() then says why, naming the file.
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }

    // Appends whole frames of interleaved samples; false once failed.
    bool Write(std::span<const float> samples);
    // Completes the file and gives it its name; false once failed.
    bool Finish();

private:
    bool Fail(const std::string& reason);
    void Close();

    std::filesystem::path path_;
    Format format_;
    int channels_;
    AtomicFile file_;
    const SndFileLibrary* sf_ = nullptr;
    sf_private_tag* sound_ = nullptr;
    std::vector<short> pcm_;
    std::vector<float> clipped_;
    std::string error_;
};

}  // namespace platform
