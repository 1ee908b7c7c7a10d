/*
 * Checks the QIODevice through which Qt's audio output pulls the mix as bytes. A read makes the
 * mixer render its sources, and the device turns the floats into the sample format of the given
 * QAudioFormat. The tests use sources with known values, so that lost frames, repeats and
 * conversion errors show in the bytes.
 */
#include "platform/qt/MixerDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// Frame n is (n, -n), so any gap or repeat in the stream shows.
class CountingSource : public AudioSource {
public:
    void Render(float* out, int frames) override {
        for (int i = 0; i < frames; ++i, ++next_) {
            out[2 * i] = static_cast<float>(next_);
            out[2 * i + 1] = -static_cast<float>(next_);
        }
    }

private:
    std::int64_t next_ = 0;
};

// Each Render call starts again at the first value, so the expected samples hold only for a read
// rendered in one go.
class ValuesSource : public AudioSource {
public:
    explicit ValuesSource(std::vector<float> samples) : samples_(std::move(samples)) {}
    void Render(float* out, int frames) override {
        for (int i = 0; i < frames * 2; ++i)
            out[i] = samples_[i % samples_.size()];
    }

private:
    std::vector<float> samples_;
};

QAudioFormat Stereo(QAudioFormat::SampleFormat sampleFormat) {
    QAudioFormat format;
    format.setSampleRate(48000);
    format.setChannelCount(2);
    format.setSampleFormat(sampleFormat);
    return format;
}

TEST(MixerDeviceTest, StreamsTheMixInWholeFramesWithoutGapsAcrossLongReads) {
    Mixer mixer;
    CountingSource source;
    mixer.Add(source);
    MixerDevice device(mixer, Stereo(QAudioFormat::Float));
    // Unbuffered, so that QIODevice does not read ahead and the sizes asked for below reach the
    // device as they are.
    ASSERT_TRUE(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));

    // A read longer than the device renders at once, then one that ends mid-frame.
    std::vector<float> first(3000 * 2);
    // A frame is 8 bytes: two channels of 4-byte floats.
    ASSERT_EQ(device.read(reinterpret_cast<char*>(first.data()), 3000 * 8), 3000 * 8);
    std::vector<float> second(4 * 2);
    // Of the 29 bytes asked for, 24 are filled; the last 5 cannot hold a whole frame, and half a
    // frame would shift the channels.
    ASSERT_EQ(device.read(reinterpret_cast<char*>(second.data()), 3 * 8 + 5), 3 * 8);

    // Joined into 3003 frames, so the loop also checks the seam between the two reads.
    first.insert(first.end(), second.begin(), second.begin() + 3 * 2);
    for (std::size_t frame = 0; frame < first.size() / 2; ++frame) {
        ASSERT_EQ(first[2 * frame], static_cast<float>(frame)) << "frame " << frame;
        ASSERT_EQ(first[2 * frame + 1], -static_cast<float>(frame)) << "frame " << frame;
    }
}

TEST(MixerDeviceTest, ConvertsTo16BitWithClipping) {
    Mixer mixer;
    ValuesSource source({-1.5f, -1.0f, -0.5f, 0.0f, 0.25f, 1.0f, 2.0f, 0.0f});
    mixer.Add(source);
    MixerDevice device(mixer, Stereo(QAudioFormat::Int16));
    ASSERT_TRUE(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));

    char bytes[8 * sizeof(std::int16_t)];
    ASSERT_EQ(device.read(bytes, sizeof(bytes)), static_cast<qint64>(sizeof(bytes)));
    std::int16_t samples[8];
    std::memcpy(samples, bytes, sizeof(bytes));
    // Values are clipped to the range -1 to 1, scaled by 32767 and rounded: -0.5 gives -16383.5
    // and so -16384, and 0.25 gives 8191.75 and so 8192.
    const std::int16_t expected[8] = {-32767, -32767, -16384, 0, 8192, 32767, 32767, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(samples[i], expected[i]) << "sample " << i;
}

}  // namespace
}  // namespace platform
