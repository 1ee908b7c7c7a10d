#include "platform/Mixer.h"

#include <algorithm>
#include <thread>

namespace platform {

Mixer::Mixer() : scratch_(static_cast<std::size_t>(kBlockFrames) * 2) {}

bool Mixer::Add(AudioSource& source, float volume) {
    for (auto& slot : slots_) {
        if (slot.source.load(std::memory_order_relaxed) == nullptr) {
            // The volume goes in before the source, since storing the source is what lets the
            // audio thread see the slot.
            slot.volume.store(volume, std::memory_order_relaxed);
            slot.source.store(&source);
            Wake();
            return true;
        }
    }
    return false;
}

void Mixer::Remove(AudioSource& source) {
    Slot* slot = Find(source);
    if (slot == nullptr)
        return;
    slot->source.store(nullptr);
    // A block that began before the store may still be rendering the source; any later block
    // cannot see it. Only that one block is waited for.
    const std::uint64_t seen = rendering_.load();
    if (seen % 2 == 0)
        return;
    // With seen at 7 a block is running, and any other value means it has ended, even if 9 shows
    // the next one has begun.
    while (rendering_.load() == seen)
        std::this_thread::yield();
}

void Mixer::SetVolume(AudioSource& source, float volume) {
    if (Slot* slot = Find(source))
        slot->volume.store(volume, std::memory_order_relaxed);
}

float Mixer::Volume(const AudioSource& source) const {
    const Slot* slot = Find(source);
    return slot ? slot->volume.load(std::memory_order_relaxed) : 0.0f;
}

void Mixer::Wake() {
    if (rest_.exchange(kWoken) == kResting && wakeHandler_)
        wakeHandler_();
}

bool Mixer::TryRest(std::int64_t quietFrames) {
    if (quiet_ == 0 || quiet_ < quietFrames)
        return false;
    int state = kAwake;
    if (rest_.compare_exchange_strong(state, kResting) || state == kResting)
        return true;
    // A wake came since the last try and found no rest to end; it is taken here. A wake that
    // comes meanwhile is taken with it, as there is still no rest.
    rest_.compare_exchange_strong(state, kAwake);
    return false;
}

Mixer::Slot* Mixer::Find(const AudioSource& source) {
    for (auto& slot : slots_) {
        if (slot.source.load(std::memory_order_relaxed) == &source)
            return &slot;
    }
    return nullptr;
}

const Mixer::Slot* Mixer::Find(const AudioSource& source) const {
    for (const auto& slot : slots_) {
        if (slot.source.load(std::memory_order_relaxed) == &source)
            return &slot;
    }
    return nullptr;
}

void Mixer::Render(float* out, int frames) {
    // A request for 10000 frames becomes blocks of 4096, 4096 and 1808, so scratch_ is always
    // large enough.
    for (int done = 0; done < frames; done += kBlockFrames)
        RenderBlock(out + static_cast<std::size_t>(done) * 2,
                    std::min(frames - done, kBlockFrames));
}

void Mixer::RenderBlock(float* out, int frames) {
    const std::size_t samples = static_cast<std::size_t>(frames) * 2;
    std::fill(out, out + samples, 0.0f);
    rendering_.fetch_add(1);
    bool first = true;
    bool sounding = false;
    for (auto& slot : slots_) {
        AudioSource* source = slot.source.load();
        if (source == nullptr)
            continue;
        const float volume = slot.volume.load(std::memory_order_relaxed);
        if (first) {
            // The first source renders straight into the output: the common case of one source
            // costs no extra copy.
            source->Render(out, frames);
            if (volume != 1.0f) {
                for (std::size_t i = 0; i < samples; ++i)
                    out[i] *= volume;
            }
            first = false;
        } else {
            source->Render(scratch_.data(), frames);
            for (std::size_t i = 0; i < samples; ++i)
                out[i] += scratch_[i] * volume;
        }
        sounding = sounding || source->Sounding();
    }
    // Moved on only after the sources have rendered, so that they read the block's first frame
    // from Clock.
    clock_.fetch_add(frames, std::memory_order_release);
    rendering_.fetch_add(1, std::memory_order_release);
    quiet_ = sounding ? 0 : quiet_ + frames;
}

}  // namespace platform
