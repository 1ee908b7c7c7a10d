/*
 * Turns interleaved float samples into a sound file through the functions that SndFileLibrary
 * looks up. The constructor opens a libsndfile handle on the AtomicFile's descriptor and sets the
 * tags, Write converts and appends, and a single Finish closes the handle and then commits the
 * file. A failure leaves its text in error_, which doubles as the failed flag, so later calls of
 * Write and Finish return false at once.
 */
#include "platform/sndfile/SoundFileWriter.h"

#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/FullScale.h"
#include "platform/WavWriter.h"
#include "platform/sndfile/SndFileLibrary.h"

namespace platform {

namespace {

// Available returns its formats in this order.
constexpr SoundFileWriter::Format kPreferred[] = {
    SoundFileWriter::Format::kFlac, SoundFileWriter::Format::kOggVorbis,
    SoundFileWriter::Format::kWav, SoundFileWriter::Format::kMp3};

int SndfileFormat(SoundFileWriter::Format format) {
    switch (format) {
        case SoundFileWriter::Format::kFlac:
            return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
        case SoundFileWriter::Format::kOggVorbis:
            return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        case SoundFileWriter::Format::kWav:
            return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        case SoundFileWriter::Format::kMp3:
            return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    }
    return 0;
}

bool IsPcm(SoundFileWriter::Format format) {
    // The submask drops the container bits and leaves the encoding: FLAC and WAV compare equal to
    // PCM_16, Ogg Vorbis and MP3 do not.
    return (SndfileFormat(format) & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16;
}

// The container formats this libsndfile was built with.
bool HasMajor(const SndFileLibrary& sf, int major) {
    // Stays 0 if the command fails, so the loop is skipped and the format counts as absent.
    int count = 0;
    sf.command(nullptr, SFC_GET_FORMAT_MAJOR_COUNT, &count, sizeof count);
    for (int i = 0; i < count; ++i) {
        SF_FORMAT_INFO info{};
        // The field works both ways: it carries the index in and the container's format code out.
        info.format = i;
        if (sf.command(nullptr, SFC_GET_FORMAT_MAJOR, &info, sizeof info) == 0 &&
            info.format == major)
            return true;
    }
    return false;
}

SF_INFO InfoOf(SoundFileWriter::Format format, int sampleRate, int channels) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SndfileFormat(format);
    return info;
}

}  // namespace

std::vector<SoundFileWriter::Format> SoundFileWriter::Available(int sampleRate, int channels) {
    std::vector<Format> formats;
    std::string error;
    const SndFileLibrary* sf = SndFileLibrary::Open(error);
    if (sf == nullptr)
        return formats;
    for (Format format : kPreferred) {
        SF_INFO info = InfoOf(format, sampleRate, channels);
        // The first test asks whether the container is built in, the second whether encoding, rate
        // and channel count go together.
        if (HasMajor(*sf, info.format & SF_FORMAT_TYPEMASK) && sf->formatCheck(&info))
            formats.push_back(format);
    }
    return formats;
}

std::string_view SoundFileWriter::Name(Format format) {
    switch (format) {
        case Format::kFlac:
            return "FLAC";
        case Format::kOggVorbis:
            return "Ogg Vorbis";
        case Format::kWav:
            return "WAV";
        case Format::kMp3:
            return "MP3";
    }
    return "";
}

std::string_view SoundFileWriter::Extension(Format format) {
    switch (format) {
        case Format::kFlac:
            return "flac";
        case Format::kOggVorbis:
            return "ogg";
        case Format::kWav:
            return "wav";
        case Format::kMp3:
            return "mp3";
    }
    return "";
}

SoundFileWriter::SoundFileWriter(std::filesystem::path path, Format format, int sampleRate,
                                 int channels, const Tags& tags)
    : path_(std::move(path)), format_(format), channels_(channels), file_(path_) {
    std::string error;
    sf_ = SndFileLibrary::Open(error);
    if (sf_ == nullptr) {
        Fail(error);
        return;
    }
    SF_INFO info = InfoOf(format, sampleRate, channels);
    if (!sf_->formatCheck(&info)) {
        Fail(std::string("libsndfile here writes no ") + std::string(Name(format)) + " at " +
             std::to_string(sampleRate) + " Hz with " + std::to_string(channels) + " channels");
        return;
    }
    if (file_.Failed()) {
        // Copied directly, as the path is already in the AtomicFile's message and Fail would put
        // it in front again.
        error_ = file_.Error();
        return;
    }
    // SF_FALSE leaves the descriptor open when the handle closes, since Commit still needs it and
    // closes it itself.
    sound_ = sf_->openFd(file_.Descriptor(), SFM_WRITE, &info, SF_FALSE);
    if (sound_ == nullptr) {
        // With no handle to ask, a null one gives the error of the failed open.
        Fail(sf_->strError(nullptr));
        return;
    }
    // Tags go in before the first samples: FLAC and Ogg write them at the file's start.
    const std::pair<int, const std::string*> strings[] = {
        {SF_STR_TITLE, &tags.title}, {SF_STR_ARTIST, &tags.artist}, {SF_STR_DATE, &tags.date}};
    for (const auto& [kind, text] : strings) {
        if (!text->empty() && sf_->setString(sound_, kind, text->c_str()) != 0) {
            Fail(std::string("the tags could not be written: ") + sf_->strError(sound_));
            return;
        }
    }
}

// The body runs before the members are destroyed, so the handle closes while file_ still holds its
// descriptor open.
SoundFileWriter::~SoundFileWriter() {
    Close();
}

bool SoundFileWriter::Write(std::span<const float> samples) {
    if (Failed())
        return false;
    // libsndfile counts frames, not samples: 1024 stereo samples make 512 frames, and the returned
    // count is compared in the same unit.
    const auto frames = static_cast<sf_count_t>(samples.size() / channels_);
    sf_count_t written = 0;
    if (IsPcm(format_)) {
        // Both buffers are members, so their memory is reused from one Write to the next.
        pcm_.resize(samples.size());
        std::transform(samples.begin(), samples.end(), pcm_.begin(), WavWriter::ToPcm);
        written = sf_->writeShort(sound_, pcm_.data(), frames);
    } else {
        clipped_.resize(samples.size());
        std::transform(samples.begin(), samples.end(), clipped_.begin(), ClipToFullScale);
        written = sf_->writeFloat(sound_, clipped_.data(), frames);
    }
    // libsndfile reports a failed write of the file in the count, or only in its error state.
    if (written != frames || sf_->error(sound_) != SF_ERR_NO_ERROR)
        return Fail(sf_->strError(sound_));
    return true;
}

bool SoundFileWriter::Finish() {
    if (Failed())
        return false;
    // Closing writes what the encoder still holds and the header's sizes.
    errno = 0;
    // errno was cleared just before, so a value found after this call does not stem from an
    // earlier, unrelated error.
    const int closed = sf_->close(sound_);
    // Cleared before the result is looked at, because Fail calls Close, which would otherwise
    // close the handle a second time.
    sound_ = nullptr;
    // A system error is told by the system's own words (a full disk), not libsndfile's.
    if (closed != 0)
        return Fail(closed == SF_ERR_SYSTEM && errno != 0 ? std::strerror(errno)
                                                          : sf_->errorNumber(closed));
    // Only after the close, so that the file is complete before it takes its final name.
    if (!file_.Commit()) {
        error_ = file_.Error();
        return false;
    }
    return true;
}

bool SoundFileWriter::Fail(const std::string& reason) {
    // Never empty, whatever the reason, so Failed() holds from here on. The reason is already a
    // string of its own, so text obtained from the handle outlives the Close below.
    error_ = path_.string() + ": " + reason;
    Close();
    // The temporary file goes with the AtomicFile, which is never committed now.
    return false;
}

void SoundFileWriter::Close() {
    // May be called repeatedly, and after Finish, as the null handle marks it done. The result is
    // dropped, since a file closed here is not committed.
    if (sound_ != nullptr)
        sf_->close(sound_);
    sound_ = nullptr;
}

}  // namespace platform
