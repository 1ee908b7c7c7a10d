/*
 * Serves a sink's byte requests by rendering the mixer on demand. A read is cut into chunks that
 * fit the scratch buffer, rendered as interleaved stereo floats, then copied out or converted to
 * 16-bit.
 */
#include "platform/qt/MixerDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform {

MixerDevice::MixerDevice(Mixer& mixer, const QAudioFormat& format)
    : mixer_(mixer), format_(format), scratch_(static_cast<std::size_t>(kChunkFrames) * 2) {}

qint64 MixerDevice::bytesAvailable() const {
    // The stream never ends; a second of audio is always "available".
    return format_.bytesForDuration(1'000'000) + QIODevice::bytesAvailable();
}

qint64 MixerDevice::readData(char* data, qint64 maxSize) {
    const int bytesPerFrame = format_.bytesPerFrame();
    // Only whole frames are delivered: at 4 bytes per frame, a request for 4099 bytes yields 1024
    // frames and returns 4096.
    const qint64 frames = maxSize / bytesPerFrame;
    if (frames <= 0)
        return 0;

    const bool asFloat = format_.sampleFormat() == QAudioFormat::Float;
    char* out = data;
    // 2500 frames go out as chunks of 1024, 1024 and 452.
    for (qint64 left = frames; left > 0;) {
        const int n = static_cast<int>(std::min<qint64>(left, kChunkFrames));
        mixer_.Render(scratch_.data(), n);
        const std::size_t samples = static_cast<std::size_t>(n) * 2;
        if (asFloat) {
            std::memcpy(out, scratch_.data(), samples * sizeof(float));
        } else {
            for (std::size_t i = 0; i < samples; ++i) {
                // The mix can exceed full scale; unclamped, 1.5 would become about 49150, which
                // does not fit in 16 bits.
                const float clipped = std::clamp(scratch_[i], -1.0f, 1.0f);
                const auto sample = static_cast<std::int16_t>(std::lrint(clipped * 32767.0f));
                std::memcpy(out + i * sizeof(sample), &sample, sizeof(sample));
            }
        }
        out += static_cast<qint64>(n) * bytesPerFrame;
        left -= n;
    }
    return frames * bytesPerFrame;
}

qint64 MixerDevice::writeData(const char*, qint64) {
    return -1;
}

}  // namespace platform
