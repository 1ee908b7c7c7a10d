#include "platform/Mixer.h"

#include <algorithm>

namespace platform {

bool Mixer::Add(AudioSource& source, float volume) {
    std::lock_guard lock(membership_);
    for (auto& slot : slots_) {
        if (slot.source == nullptr) {
            slot.volume = volume;
            slot.source = &source;
            return true;
        }
    }
    return false;
}

void Mixer::Remove(AudioSource& source) {
    std::lock_guard lock(membership_);
    if (Slot* slot = Find(source))
        slot->source = nullptr;
}

void Mixer::SetVolume(AudioSource& source, float volume) {
    if (Slot* slot = Find(source))
        slot->volume = volume;
}

float Mixer::Volume(const AudioSource& source) const {
    const Slot* slot = Find(source);
    return slot ? slot->volume.load() : 0.0f;
}

Mixer::Slot* Mixer::Find(const AudioSource& source) {
    for (auto& slot : slots_) {
        if (slot.source == &source)
            return &slot;
    }
    return nullptr;
}

const Mixer::Slot* Mixer::Find(const AudioSource& source) const {
    for (const auto& slot : slots_) {
        if (slot.source == &source)
            return &slot;
    }
    return nullptr;
}

void Mixer::Render(float* out, int frames) {
    const std::size_t samples = static_cast<std::size_t>(frames) * 2;
    std::fill(out, out + samples, 0.0f);
    std::unique_lock lock(membership_, std::try_to_lock);
    if (!lock.owns_lock())
        return;
    bool first = true;
    for (auto& slot : slots_) {
        if (slot.source == nullptr)
            continue;
        const float volume = slot.volume.load(std::memory_order_relaxed);
        if (first) {
            // The first source renders straight into the output: the common case of one source
            // costs no extra copy.
            slot.source->Render(out, frames);
            if (volume != 1.0f) {
                for (std::size_t i = 0; i < samples; ++i)
                    out[i] *= volume;
            }
            first = false;
            continue;
        }
        if (scratch_.size() < samples)
            scratch_.resize(samples);
        slot.source->Render(scratch_.data(), frames);
        for (std::size_t i = 0; i < samples; ++i)
            out[i] += scratch_[i] * volume;
    }
}

}  // namespace platform
