// Renders a shipped song through the synthesizer with a take on the voice player, the way the
// desktop output does: the mixer into the renderer's ring, taken out request after request. Every
// allocation and free of the rendering thread is counted, through operator new and delete and
// through the C allocator beneath them (FluidSynth allocates with malloc), which this test
// program replaces. FluidSynth as Debian builds it runs each render call through an OpenMP
// region, whose runtime allocates and frees a record for it every time; those are counted apart
// and reported, as they are the library's own.

#include <gtest/gtest.h>
#include <link.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "midi/FluidSynthesizer.h"
#include "midi/MidiPlayer.h"
#include "platform/AudioEngine.h"
#include "platform/FrameLoop.h"
#include "platform/MixRenderer.h"
#include "platform/VoicePlayer.h"
#include "platform/headless/MemoryLog.h"

namespace {

struct Counts {
    std::atomic<long> news{0};
    std::atomic<long> deletes{0};
    std::atomic<long> mallocs{0};
    std::atomic<long> frees{0};
    std::atomic<long> openMp{0};
};
Counts counts;
// Set on the thread whose allocations are counted, while they are.
thread_local bool counting = false;
// Where the OpenMP runtime is loaded.
std::uintptr_t openMpStart = 0;
std::uintptr_t openMpEnd = 0;

void FindOpenMp() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (std::strstr(info->dlpi_name, "libgomp") == nullptr)
                return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                if (segment.p_type != PT_LOAD)
                    continue;
                const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
                if (openMpStart == 0 || start < openMpStart)
                    openMpStart = start;
                openMpEnd = std::max<std::uintptr_t>(openMpEnd, start + segment.p_memsz);
            }
            return 1;
        },
        nullptr);
}

// The blocks the OpenMP runtime holds, which it may free through a tail call from elsewhere.
std::array<void*, 16> openMpBlocks{};

// Counts an allocation of `pointer` called from `caller`.
void* CountAllocation(void* pointer, void* caller) {
    if (!counting)
        return pointer;
    const auto at = reinterpret_cast<std::uintptr_t>(caller);
    if (at < openMpStart || at >= openMpEnd) {
        ++counts.mallocs;
        return pointer;
    }
    ++counts.openMp;
    if (auto free = std::find(openMpBlocks.begin(), openMpBlocks.end(), nullptr);
        free != openMpBlocks.end())
        *free = pointer;
    return pointer;
}

void CountFree(void* pointer) {
    if (!counting || pointer == nullptr)
        return;
    if (auto block = std::find(openMpBlocks.begin(), openMpBlocks.end(), pointer);
        block != openMpBlocks.end()) {
        *block = nullptr;
        return;
    }
    ++counts.frees;
}

}  // namespace

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* pointer);

void* malloc(std::size_t size) noexcept {
    return CountAllocation(__libc_malloc(size), __builtin_return_address(0));
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    return CountAllocation(__libc_calloc(count, size), __builtin_return_address(0));
}
void* realloc(void* pointer, std::size_t size) noexcept {
    CountFree(pointer);
    return CountAllocation(__libc_realloc(pointer, size), __builtin_return_address(0));
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    return CountAllocation(__libc_memalign(alignment, size), __builtin_return_address(0));
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    return CountAllocation(__libc_memalign(alignment, size), __builtin_return_address(0));
}
int posix_memalign(void** pointer, std::size_t alignment, std::size_t size) noexcept {
    *pointer = CountAllocation(__libc_memalign(alignment, size), __builtin_return_address(0));
    return *pointer != nullptr ? 0 : ENOMEM;
}
void free(void* pointer) noexcept {
    CountFree(pointer);
    __libc_free(pointer);
}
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
    FindOpenMp();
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
    // The guide changes on the main thread now and then, the melody's notes sounding.
    const midi::GuideMode guides[] = {midi::GuideMode::Louder, midi::GuideMode::Off,
                                      midi::GuideMode::AsWritten};
    for (; renderer.Taken() < 20 * kRate; ++calls) {
        if (calls % 500 == 0) {
            counting = false;
            player.SetGuide(guides[calls / 500 % std::size(guides)]);
            counting = true;
        }
        request(requests[calls % std::size(requests)]);
    }
    counting = false;

    EXPECT_EQ(counts.news.load(), 0);
    EXPECT_EQ(counts.deletes.load(), 0);
    EXPECT_EQ(counts.mallocs.load(), 0);
    EXPECT_EQ(counts.frees.load(), 0);
    std::printf("FluidSynth's OpenMP runtime: %ld allocations and frees over %ld requests\n",
                counts.openMp.load(), calls);
    // Both the song and the voice were heard.
    EXPECT_GT(synth.Position(), 0);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_TRUE(player.MelodyChannel().has_value());
    EXPECT_GT(peak, 0.1f);
}

}  // namespace
}  // namespace platform
