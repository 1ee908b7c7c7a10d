#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/MixRenderer.h"

namespace platform {

// An open playback stream on the sound device, fed from a MixRenderer by a writer thread of its
// own, which corks the stream while the renderer rests. When a frame reaches the speaker is
// learnt from the device's latency for the frames written.
class AudioOutput {
public:
    // Makes and opens an output; null, with the reason in `report`, when no device answers.
    using Opener = std::unique_ptr<AudioOutput> (*)(std::string& report);

    // Stops the writer thread and closes the stream.
    virtual ~AudioOutput() = default;

    virtual int SampleRate() const = 0;
    // The device's buffer for the stream, as it granted it.
    virtual int BufferFrames() const = 0;
    virtual const std::string& DeviceName() const = 0;
    // Starts the writer thread on what `renderer` renders; returns the thread's priority, for
    // the log. `lost` runs on the writer thread, once, if the device goes away; the writer then
    // ends.
    virtual std::string Start(MixRenderer& renderer, std::function<void()> lost) = 0;
    // Any thread: the renderer woke, so the stream plays again.
    virtual void Wake() = 0;
    // Rendering thread: frames asked for are in the renderer's ring. Never blocks.
    virtual void Rendered() = 0;
    // Ends the writer thread; the stream stays open, silent, until the output is destroyed.
    virtual void Stop() = 0;
    // When mixer frame `frame` reaches (or reached) the speaker; nothing while the output cannot
    // tell. Any thread.
    virtual std::optional<double> SpeakerTime(std::int64_t frame) const = 0;
    // How much audio the device asked for in its first request after the buffer was filled,
    // i.e. its period; 0 until then.
    virtual double PeriodMs() const = 0;
    // Times the device found the stream's buffer empty while it played.
    virtual int Underruns() const = 0;
    // Times the stream was corked because the renderer rested.
    virtual int Rests() const = 0;
};

}  // namespace platform
