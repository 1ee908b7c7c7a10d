/*
 * Steps a frame loop of its own and writes the blocks the offline mixer renders, from the first
 * placed sample on. Run's loop and the engine's callback share the locals `clock`, `placed`,
 * `tail` and `silent`: the loop sets `tail` once the playback has ended, and the callback sets
 * `silent` at the first block of the tail with nothing to hear, which ends the loop.
 * ExpectedFrames serves only the progress and does not decide where the export stops.
 */
#include "recording/TakeExport.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "midi/FluidSynthesizer.h"
#include "midi/MidiFile.h"
#include "platform/FrameLoop.h"
#include "platform/OfflineAudioEngine.h"
#include "platform/WavWriter.h"

namespace recording {

namespace {

constexpr int kChannels = 2;
// The progress is told about four times a second of the mix.
constexpr int kFramesPerProgress = 15;

// Nothing of the block reaches a 16-bit file.
bool Silent(const float* samples, int frames) {
    return std::all_of(samples, samples + static_cast<std::ptrdiff_t>(frames) * kChannels,
                       [](float s) { return platform::WavWriter::ToPcm(s) == 0; });
}

}  // namespace

TakeExport::TakeExport(std::string soundFont, int sampleRate, platform::Log& log)
    : soundFont_(std::move(soundFont)), sampleRate_(sampleRate), log_(log) {}

double TakeExport::ExpectedFrames(const Take& take) const {
    const double voice =
        static_cast<double>(take.voice->samples.size()) / std::max(1, take.voice->sampleRate);
    double music = 0.0;
    if (take.song) {
        try {
            const midi::MidiFile file = midi::MidiFile::Load(*take.song);
            // A slower tempo lasts longer: 120 s at 80 % come to 150 s. A song that cannot be
            // parsed leaves the music at 0 s.
            music = file.SecondsAt(file.LastTick()) * 100.0 / take.tuning.tempoPercent;
        } catch (const midi::MidiLoadError&) {
        }
    }
    // The preview stops with the end of the part that ends first.
    const double lead = std::fabs(take.correction);
    // With 100 s of voice, 90 s of music and a correction of 2, the ends are 100 and 92, so 92 s
    // are expected; with -2 they are 102 and 90.
    const double voiceEnd = take.correction >= 0.0f ? voice : voice + lead;
    const double musicEnd = take.correction >= 0.0f ? music + lead : music;
    // At least one frame, because Run divides by this.
    return std::max(1.0, std::min(voiceEnd, musicEnd) * sampleRate_);
}

TakeExport::Outcome TakeExport::Run(const Take& take, const Target& target,
                                    const Progress& progress, std::string& error) {
    frames_ = 0;
    if (!take.voice) {
        error = "there is no take to export";
        return Outcome::kFailed;
    }
    platform::SoundFileWriter writer(target.path, target.format, sampleRate_, kChannels,
                                     target.tags);
    if (writer.Failed()) {
        error = writer.Error();
        return Outcome::kFailed;
    }

    // The mixer's clock frames: the block being rendered begins at `clock`.
    std::int64_t clock = 0;
    // Null until the playback exists, so blocks rendered before that are dropped. The callback
    // refers to these locals, so they are declared ahead of the engine and outlive it.
    const TakePlayback* placed = nullptr;
    bool tail = false;
    bool silent = false;
    platform::FrameLoop loop;
    platform::OfflineAudioEngine audio(loop, sampleRate_, [&](const float* samples, int frames) {
        const std::int64_t begin = clock;
        clock += frames;
        const std::int64_t first = placed != nullptr ? placed->FirstFrame() : -1;
        if (first < 0 || clock <= first || silent || writer.Failed())
            return;
        // Only in the tail does silence end the mix; a silent passage before it is written like
        // the rest.
        if (tail && Silent(samples, frames)) {
            silent = true;
            return;
        }
        // The block in which the first part begins is written from that sample: with `first` 1000
        // and 512 frames from 768, 232 are skipped and 280 written.
        const std::int64_t skip = std::max<std::int64_t>(0, first - begin);
        const auto written = static_cast<std::size_t>(frames - skip);
        writer.Write({samples + skip * kChannels, written * kChannels});
        frames_ += static_cast<std::int64_t>(written);
    });
    midi::FluidSynthesizer synth(audio, log_, {.soundFont = soundFont_});
    if (!synth.WaitUntilLoaded()) {
        error = "the SoundFont could not be loaded: " + soundFont_;
        return Outcome::kFailed;
    }
    midi::MidiPlayer player(loop, synth, log_);
    TakePlayback playback(loop, player, log_, 0.0);
    playback.AttachSound(audio);
    placed = &playback;
    bool ended = false;
    // The Stop that opens a playback does not set this, since only a change of the playing state
    // is told.
    playback.onPlayingChanged = [&ended](bool playing) { ended = !playing; };
    if (!playback.Start(take.voice, take.song, take.tuning, take.volumes, take.correction, error))
        return Outcome::kFailed;

    const double expected = ExpectedFrames(take);
    const auto mostTail = static_cast<std::int64_t>(kMostTailSeconds * sampleRate_);
    std::int64_t tailFrom = 0;
    for (int frame = 1; !writer.Failed() && !silent; ++frame) {
        loop.Tick(kFrameSeconds);
        if (ended && !tail) {
            tail = true;
            tailFrom = frames_;
        }
        if (tail && frames_ - tailFrom >= mostTail)
            break;
        if (frame % kFramesPerProgress == 0 && progress &&
            !progress(std::min(0.99, static_cast<double>(frames_) / expected)))
            return Outcome::kCancelled;
    }
    if (!writer.Finish()) {
        error = writer.Error();
        return Outcome::kFailed;
    }
    // The answer is ignored here: the file is finished, so a cancel comes too late.
    if (progress)
        progress(1.0);
    return Outcome::kDone;
}

}  // namespace recording
