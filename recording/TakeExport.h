#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "midi/MidiPlayer.h"
#include "midi/SongTuning.h"
#include "platform/Log.h"
#include "platform/sndfile/SoundFileWriter.h"
#include "recording/TakePlayback.h"

namespace recording {

// Mixes a take with its song offline into a sound file, the samples the preview would hand the
// output stream: the song on the app's MIDI player through a synthesizer of its own on the
// SoundFont, the voice on a voice player, both placed, mixed, held to their volumes and ended
// by a TakePlayback as the preview's are, on an offline mixer stepped by display frames. The
// file begins with the first sample of the part that starts first and ends once the mix has
// fallen silent after the preview's stop; it is clipped to full scale as the output stream
// clips. The synthesizer's reverb and chorus move on its own time, so they alone may differ
// from one preview to the next and from the export.
//
// Runs where it is called, on any one thread; it shares nothing with the app's own player.
class TakeExport {
public:
    struct Take {
        std::shared_ptr<const TakePlayback::Take> voice;
        TakePlayback::Song song;
        TakePlayback::Volumes volumes;
        float correction = 0.0f;
        midi::SongTuning tuning;
    };
    struct Target {
        std::filesystem::path path;
        platform::SoundFileWriter::Format format = platform::SoundFileWriter::Format::kFlac;
        platform::SoundFileWriter::Tags tags;
    };
    enum class Outcome { kDone, kCancelled, kFailed };
    // Told now and then of the share of the export done, 0 to 1; false cancels it.
    using Progress = std::function<bool(double done)>;

    // The preview's frame: the offline mixer is stepped by this, so that what the preview's
    // routines place on frames (its end check) lands on the same sample.
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // After the stop, the mix plays out until it is silent, at most this long.
    static constexpr double kMostTailSeconds = 2.0;

    // The mix at `sampleRate`, the output stream's, with the song on `soundFont`.
    TakeExport(std::string soundFont, int sampleRate, platform::Log& log);

    // Writes the mix to the target. A failure or a cancel leaves no file; after a failure
    // `error` says why in a sentence for the singer.
    Outcome Run(const Take& take, const Target& target, const Progress& progress,
                std::string& error);
    // The frames the last run wrote.
    std::int64_t Frames() const { return frames_; }

private:
    // The frames the mix is expected to last, for the progress.
    double ExpectedFrames(const Take& take) const;

    std::string soundFont_;
    int sampleRate_;
    platform::Log& log_;
    std::int64_t frames_ = 0;
};

}  // namespace recording
