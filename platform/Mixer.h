#pragma once

#include <array>
#include <atomic>
#include <mutex>
#include <vector>

#include "platform/AudioSource.h"

namespace platform {

// Sums its sources, each scaled by its own volume, into one stereo stream. Sources are added and
// removed on the main thread; Render runs on the audio thread.
class Mixer {
public:
    static constexpr int kMaxSources = 8;

    // False when every slot is taken.
    bool Add(AudioSource& source, float volume = 1.0f);
    void Remove(AudioSource& source);
    void SetVolume(AudioSource& source, float volume);
    float Volume(const AudioSource& source) const;

    // Writes `frames` interleaved stereo frames of the mix; silence while sources are being
    // added or removed, so the audio thread never waits for the main thread.
    void Render(float* out, int frames);

private:
    struct Slot {
        AudioSource* source = nullptr;
        std::atomic<float> volume{1.0f};
    };
    Slot* Find(const AudioSource& source);
    const Slot* Find(const AudioSource& source) const;

    std::array<Slot, kMaxSources> slots_;
    std::mutex membership_;
    std::vector<float> scratch_;
};

}  // namespace platform
