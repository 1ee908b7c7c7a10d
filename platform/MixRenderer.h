#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "platform/AudioRing.h"
#include "platform/Mixer.h"

namespace platform {

// Renders the mixer, on a thread of its own, into a ring that a device-paced writer empties.
// The writer tells what the device has asked for; the rendering thread renders exactly that,
// then tells the writer, so the ring holds no frames the device did not want yet and adds no
// latency of its own. Once the mixer may rest it renders nothing more until the mixer's wake.
// Neither side takes a lock, allocates or waits for the other: each wakes the other with one
// non-blocking call.
class MixRenderer {
public:
    // The ring holds up to `ringFrames`; the mixer may rest after `quietFrames` frames in which
    // nothing sounded. `rendered` runs on the rendering thread when frames the writer asked for
    // are in the ring; it must not block.
    MixRenderer(Mixer& mixer, int ringFrames, std::int64_t quietFrames,
                std::function<void()> rendered);

    // Rendering thread: renders and sleeps, again and again, until Stop.
    void Run();
    // Any thread: Run returns.
    void Stop();
    // Rendering thread: renders what was asked for and fits in the ring, unless the mixer rests.
    void Fill();

    // Writer: the device has asked for the frames up to `frames` (counted from the first).
    void Ask(std::int64_t frames);
    // Writer: copies up to `frames` rendered frames to `out` and returns how many; the rendering
    // thread fills the room they leave with what is still asked for.
    int Take(float* out, int frames);
    // Writer: rendered frames not taken yet.
    int Available() const { return ring_.Available(); }
    // Frames taken since the renderer was made: the mixer clock frame of the next one. Any thread.
    std::int64_t Taken() const { return ring_.ReadCount(); }

    // The mixer rests: nothing is rendered until its wake handler calls Wake. Any thread.
    bool Resting() const { return mixer_.Resting(); }
    // The mixer rests and the writer took everything rendered before: the device may stop.
    bool Drained() const { return Resting() && Available() == 0; }
    // The mixer's wake handler: rendering goes on.
    void Wake() { Signal(); }

private:
    // Writer: wakes the rendering thread when frames asked for are still to be rendered.
    void SignalIfAsked();
    // Wakes the rendering thread, or keeps its next sleep from starting.
    void Signal();
    void Sleep();

    Mixer& mixer_;
    AudioRing ring_;
    const std::int64_t quietFrames_;
    const std::function<void()> rendered_;
    std::atomic<std::int64_t> asked_{0};
    std::atomic<bool> stopping_{false};
    // 1 when the rendering thread has been signalled since it last looked.
    std::atomic<std::uint32_t> signal_{0};
};

}  // namespace platform
