// Renders a shipped song through the synthesizer with a take on the voice player, the way the
// desktop output does: the mixer into the renderer's ring, taken out request after request. Every
// allocation and free of the rendering thread is counted, through operator new and delete and
// through the C allocator beneath them (FluidSynth and its OpenMP runtime allocate with malloc),
// which this test program replaces.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "midi/FluidSynthesizer.h"
#include "midi/MidiPlayer.h"
#include "platform/AudioEngine.h"
#include "platform/CaptureClip.h"
#include "platform/FrameLoop.h"
#include "platform/MixRenderer.h"
#include "platform/VoicePlayer.h"
#include "platform/headless/MemoryLog.h"
#include "tests/support/LibcAllocationHooks.h"

namespace {

struct Counts {
    std::atomic<long> news{0};
    std::atomic<long> deletes{0};
    std::atomic<long> mallocs{0};
    std::atomic<long> frees{0};
};
Counts counts;
// Set on the thread whose allocations are counted, while they are.
thread_local bool counting = false;
}  // namespace

void* AllocationMade(void* pointer) {
    if (counting)
        ++counts.mallocs;
    return pointer;
}

void AllocationFreed(void* pointer) {
    if (counting && pointer != nullptr)
        ++counts.frees;
}

void* operator new(std::size_t size) {
    if (counting)
        ++counts.news;
    if (void* pointer = std::malloc(size == 0 ? 1 : size))
        return pointer;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (counting)
        ++counts.news;
    if (void* pointer = std::aligned_alloc(static_cast<std::size_t>(alignment),
                                           std::max(size, static_cast<std::size_t>(alignment))))
        return pointer;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return operator new(size, alignment);
}
void operator delete(void* pointer) noexcept {
    if (counting && pointer != nullptr)
        ++counts.deletes;
    std::free(pointer);
}
void operator delete[](void* pointer) noexcept {
    operator delete(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    operator delete(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    operator delete(pointer);
}
void operator delete(void* pointer, std::align_val_t) noexcept {
    operator delete(pointer);
}
void operator delete[](void* pointer, std::align_val_t) noexcept {
    operator delete(pointer);
}
void operator delete(void* pointer, std::size_t, std::align_val_t) noexcept {
    operator delete(pointer);
}
void operator delete[](void* pointer, std::size_t, std::align_val_t) noexcept {
    operator delete(pointer);
}

namespace platform {
namespace {

constexpr int kRate = 48000;

// An output whose rendering the test does itself.
class TestEngine : public AudioEngine {
public:
    int SampleRate() const override { return kRate; }
    Mixer& GetMixer() override { return mixer_; }
    std::optional<double> SpeakerTime(std::int64_t) const override { return std::nullopt; }

private:
    Mixer mixer_;
};

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A sung-like take at another rate than the output's, so that it is resampled as it plays.
std::shared_ptr<const VoicePlayer::Take> Voice(double seconds) {
    auto take = std::make_shared<VoicePlayer::Take>();
    take->sampleRate = 44100;
    take->samples.resize(static_cast<std::size_t>(seconds * take->sampleRate));
    for (std::size_t i = 0; i < take->samples.size(); ++i)
        take->samples[i] = static_cast<float>(0.3 * std::sin(i * 0.05) * std::sin(i * 0.0001));
    return take;
}

TEST(RenderAllocationTest, ASongWithVoiceAndMusicRendersWithoutAllocatingAfterTheFirstBlock) {
    TestEngine engine;
    MemoryLog log;
    midi::FluidSynthesizer synth(engine, log, {});
    ASSERT_TRUE(synth.WaitUntilLoaded());
    FrameLoop loop;
    midi::MidiPlayer player(loop, synth, log);
    const std::vector<std::uint8_t> song = ReadFile(KARAOKE_ALLOCATION_SONG);
    ASSERT_FALSE(song.empty()) << KARAOKE_ALLOCATION_SONG;
    VoicePlayer voice(engine);
    std::string error;
    ASSERT_TRUE(voice.SetTake(Voice(30.0), error)) << error;
    player.PlayAt(song, 0);
    voice.StartAt(0);
    MixRenderer renderer(engine.GetMixer(), kRate / 20, 2 * kRate, nullptr);

    // Request sizes as the server asks: its period, a part of one, its whole buffer after a stall.
    const int requests[] = {180, 180, 37, 540, 180, 64};
    std::vector<float> out(2 * 540);
    float peak = 0.0f;
    const auto request = [&](int frames) {
        renderer.Ask(renderer.Taken() + frames);
        renderer.Fill();
        const int taken = renderer.Take(out.data(), frames);
        ASSERT_EQ(taken, frames);
        for (int i = 0; i < 2 * taken; ++i)
            peak = std::max(peak, std::abs(out[i]));
    };
    request(requests[0]);
    counting = true;
    long calls = 1;
    // The guide changes on the main thread now and then, the melody's notes sounding, and the
    // singer changes the key and the tempo as it plays, which the rendering takes up.
    const midi::GuideMode guides[] = {midi::GuideMode::Louder, midi::GuideMode::Off,
                                      midi::GuideMode::AsWritten};
    for (; renderer.Taken() < 20 * kRate; ++calls) {
        if (calls % 500 == 0) {
            counting = false;
            player.SetGuide(guides[calls / 500 % std::size(guides)]);
            counting = true;
        }
        if (calls % 97 == 0) {
            player.SetKey(static_cast<int>(calls / 97 % 25) - 12);
            player.SetTempoPercent(50 + static_cast<int>(calls / 97 % 21) * 5);
        }
        request(requests[calls % std::size(requests)]);
    }
    counting = false;

    EXPECT_EQ(counts.news.load(), 0);
    EXPECT_EQ(counts.deletes.load(), 0);
    EXPECT_EQ(counts.mallocs.load(), 0);
    EXPECT_EQ(counts.frees.load(), 0);
    // Both the song and the voice were heard.
    EXPECT_GT(synth.Position(), 0);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_TRUE(player.MelodyChannel().has_value());
    EXPECT_GT(peak, 0.1f);
}

// A take captured as a microphone's thread does, in blocks of 20 ms, while the owner's thread
// makes the clip's room ahead: the capturing side allocates and frees nothing, and waits for no
// room but what the owner makes.
TEST(RenderAllocationTest, ATakeIsCapturedWithoutAllocatingWhileItsOwnerMakesTheRoom) {
    std::string error;
    auto clip = CaptureClip::Create(4 * CaptureClip::kSecondsAhead, kRate, error);
    ASSERT_NE(clip, nullptr) << error;
    const long news = counts.news, deletes = counts.deletes;
    const long mallocs = counts.mallocs, frees = counts.frees;
    std::thread capture([&clip] {
        counting = true;
        float next = 0.0f;
        while (!clip->IsFull()) {
            const auto space = clip->Space();
            const std::size_t block = std::min<std::size_t>(space.size(), kRate / 50);
            for (std::size_t i = 0; i < block; ++i)
                space[i] = next++;
            clip->Commit(static_cast<std::int64_t>(block));
        }
        counting = false;
    });
    while (!clip->IsFull())
        ASSERT_TRUE(clip->Grow());
    capture.join();

    EXPECT_EQ(counts.news - news, 0);
    EXPECT_EQ(counts.deletes - deletes, 0);
    EXPECT_EQ(counts.mallocs - mallocs, 0);
    EXPECT_EQ(counts.frees - frees, 0);
    const auto parts = clip->Parts(clip->Frames() - 1, clip->Frames());
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0][0], static_cast<float>(clip->Frames() - 1));
}

}  // namespace
}  // namespace platform
