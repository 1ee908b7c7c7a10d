#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "midi/SongTuning.h"
#include "midi/SynthScore.h"

namespace midi {

// The SoundFont synthesizer as the MIDI player drives it: it plays a whole score with sample
// accuracy on the audio thread and reports how far it has got.
class Synthesizer {
public:
    virtual ~Synthesizer() = default;

    // True once the SoundFont has finished loading.
    virtual bool IsReady() const = 0;
    virtual int SampleRate() const = 0;

    // Resets all 16 channels and plays the score from its first sample.
    virtual void Start(std::shared_ptr<const SynthScore> score) = 0;
    // As Start, reset included, with the score's first sample at frame `frame` of the mixer's
    // clock; until then the synthesizer renders what it would anyway (what rings of an earlier
    // score dies away). A frame already rendered when the audio thread takes the score starts it
    // part-way, where it would be had it started on time: the channel settings made before that
    // point apply at once, notes begun before it do not sound.
    virtual void StartAt(std::shared_ptr<const SynthScore> score, std::int64_t frame) = 0;
    // Silences every note and drops the score.
    virtual void Stop() = 0;
    // Holds the score where it is (sounding notes are released) or lets it go on.
    virtual void SetPaused(bool paused) = 0;
    // Frames of the current score played so far; 0 until its first sample.
    virtual std::int64_t Position() const = 0;
    // The mixer clock frame of the current score's first sample, once the audio thread has
    // taken the score; -1 before that and after a stop.
    virtual std::int64_t StartFrame() const = 0;

    // Scales the whole synthesizer output, 0 to 1.
    virtual void SetVolume(float volume) = 0;
    // How loud the melody channel (0 to 15) plays against the others, from the next block on,
    // also in the middle of a song and across later scores; without a melody channel every
    // channel plays as written.
    virtual void SetGuide(std::optional<int> melodyChannel, GuideMode mode) = 0;
};

}  // namespace midi
