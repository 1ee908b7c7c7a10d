#pragma once

#include <QAudioFormat>
#include <QIODevice>
#include <vector>

#include "platform/Mixer.h"

namespace platform {

// An endless, read-only stream of the mixer's output in the sink's sample format (float or
// 16-bit stereo). Read it on the audio thread; each read renders the mix anew. Open it
// Unbuffered, so a read renders exactly what was asked for and no more.
class MixerDevice : public QIODevice {
public:
    MixerDevice(Mixer& mixer, const QAudioFormat& format);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    // Frames rendered per mixer call; the scratch buffer is sized once so reads never allocate.
    static constexpr int kChunkFrames = 1024;

    Mixer& mixer_;
    QAudioFormat format_;
    std::vector<float> scratch_;
};

}  // namespace platform
