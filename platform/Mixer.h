#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/AudioSource.h"

namespace platform {

// Sums its sources, each scaled by its own volume, into one stereo stream. Sources are added and
// removed on the main thread and Render runs on the audio thread; neither waits for the other,
// except that Remove waits for a block being rendered to end.
//
// When no source sounds, the output may rest (stop asking for blocks) and the mixer calls its
// wake handler once something may sound again: a source added, or woken by Wake.
class Mixer {
public:
    static constexpr int kMaxSources = 8;
    // Render renders longer requests in blocks of this many frames.
    static constexpr int kBlockFrames = 4096;

    Mixer();

    // False when every slot is taken. The source is rendered from the next block on.
    bool Add(AudioSource& source, float volume = 1.0f);
    // Once this returns, the audio thread no longer touches the source.
    void Remove(AudioSource& source);
    void SetVolume(AudioSource& source, float volume);
    float Volume(const AudioSource& source) const;

    // Main thread: a source may sound again; wakes a resting output.
    void Wake();
    // Set by the output before it renders; runs on the thread that calls Add or Wake.
    void SetWakeHandler(std::function<void()> handler) { wakeHandler_ = std::move(handler); }

    // Audio thread: writes `frames` interleaved stereo frames of the mix.
    void Render(float* out, int frames);
    // Frames of the mix rendered so far: the clock on which sources place their starts. Any
    // thread; on the audio thread, inside a source's Render, it is the clock frame of the first
    // frame of the block being rendered. The clock stands still while the output rests.
    std::int64_t Clock() const { return clock_.load(std::memory_order_acquire); }
    // Audio thread: true when no source has sounded for at least `quietFrames` frames (and the
    // last block) and nothing woke the mixer since; the output may then rest until the wake
    // handler runs.
    bool TryRest(std::int64_t quietFrames);
    // From a TryRest that returned true until the wake that ends the rest. Any thread.
    bool Resting() const { return rest_.load() == kResting; }

private:
    // The rest's state: a wake leaves kWoken, which the next try takes instead of resting, and
    // runs the handler when it ends a rest; a try rests only from kAwake. One atomic, so a wake
    // never meets a rest that is being taken back.
    enum RestState { kAwake, kWoken, kResting };

    struct Slot {
        std::atomic<AudioSource*> source{nullptr};
        std::atomic<float> volume{1.0f};
    };
    void RenderBlock(float* out, int frames);
    Slot* Find(const AudioSource& source);
    const Slot* Find(const AudioSource& source) const;

    std::array<Slot, kMaxSources> slots_;
    // Odd while the audio thread renders a block.
    std::atomic<std::uint64_t> rendering_{0};
    std::atomic<std::int64_t> clock_{0};
    std::atomic<int> rest_{kAwake};
    std::function<void()> wakeHandler_;
    // Audio thread only.
    std::vector<float> scratch_;
    std::int64_t quiet_ = 0;  // frames since a source last sounded
};

}  // namespace platform
