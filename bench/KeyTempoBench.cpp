// What a key and a tempo cost, and what the song list's lengths cost: the processor time of playing
// a shipped song at 150 % and at key +12 against playing it as written, measured in the same run,
// interleaved, median of five; and how soon a key change is heard: from the change to the end of
// the first audio block of 10 ms (a usual PulseAudio period) that sounds the new pitch; and the
// time to read a song's length when its row first comes into view. Prints each figure beside its
// aim.

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <numbers>
#include <vector>

#include "core/GlobalDataManager.h"
#include "core/SongLengths.h"
#include "midi/FluidSynthesizer.h"
#include "midi/MidiPlayer.h"
#include "platform/OfflineAudioEngine.h"
#include "platform/headless/MemoryLog.h"
#include "platform/storage/FolderResourceStore.h"
#include "tests/support/SmfBuilder.h"

namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 480;  // 10 ms
constexpr int kSeconds = 40;
constexpr int kRuns = 5;

double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

std::vector<std::uint8_t> ReadFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct Rig {
    platform::FrameLoop loop;
    platform::MemoryLog log;
    std::vector<float> out;
    platform::OfflineAudioEngine audio{loop, kRate, [this](const float* samples, int frames) {
                                           out.insert(out.end(), samples, samples + frames * 2);
                                       }};
    midi::FluidSynthesizer synth{audio, log, {}};
    midi::MidiPlayer player{loop, synth, log};
    Rig() { synth.WaitUntilLoaded(); }
};

// Processor seconds for a second of output, the song played from its start.
double CpuPerSecond(const std::vector<std::uint8_t>& song, int key, int tempo) {
    Rig rig;
    rig.player.SetKey(key);
    rig.player.SetTempoPercent(tempo);
    rig.player.Play(song);
    rig.loop.Tick(0.0);
    const double start = ProcessSeconds();
    for (int frame = 0; frame < kSeconds * kRate; frame += kBlock) {
        rig.audio.Render(kBlock);
        rig.out.clear();
    }
    return (ProcessSeconds() - start) / kSeconds;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Energy of the left channel at `hz` over one block from frame `from` (Goertzel).
double EnergyAt(const std::vector<float>& out, std::int64_t from, double hz) {
    const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * hz / kRate);
    double s1 = 0.0;
    double s2 = 0.0;
    for (int i = 0; i < kBlock; ++i) {
        const double s = out[static_cast<std::size_t>((from + i) * 2)] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}

constexpr std::int64_t kNoteFrames = 2900;  // 116 ticks at 1920 a second
constexpr double kG4 = 392.0;               // not a harmonic of C4

// A piano note started every 2900 frames (60.4 ms), held half as long, for eight seconds: C4,
// and from the note `changed` on G4.
std::vector<std::uint8_t> RepeatedNote(int changed) {
    SmfBuilder smf(1, 960);
    smf.AddTrack().Tempo(0, 500000).End();  // 1920 ticks a second
    auto& track = smf.AddTrack();
    track.Program(0, 0, 0);
    for (int i = 0; i < 130; ++i) {
        const int note = i < changed ? 60 : 67;
        track.Note(i == 0 ? 0 : 58, 0, note, 110).NoteOff(58, 0, note);
    }
    track.End();
    return smf.Build();
}

// Renders in blocks of 10 ms, changing the key by `key` at `changeFrame`.
std::vector<float> RenderBlocks(const std::vector<std::uint8_t>& song, std::int64_t changeFrame,
                                int key) {
    Rig rig;
    rig.player.Play(song);
    rig.loop.Tick(0.0);
    while (rig.audio.GetMixer().Clock() < changeFrame + kRate) {
        if (rig.audio.GetMixer().Clock() == changeFrame)
            rig.player.SetKey(key);
        rig.audio.Render(kBlock);
    }
    return rig.out;
}

// Milliseconds from `from` to the end of the first block from `from` on in which G4 sounds
// (ten times its energy in the song as written, in C4).
double HeardMs(const std::vector<float>& out, const std::vector<float>& asWritten,
               std::int64_t from) {
    for (std::int64_t block = from; block + kBlock <= from + kRate; block += kBlock) {
        if (EnergyAt(out, block, kG4) > 10.0 * EnergyAt(asWritten, block, kG4) + 1e-9)
            return static_cast<double>(block + kBlock - from) * 1000.0 / kRate;
    }
    return -1.0;
}

// A synthetic song of `seconds` of four-part chords on four instruments, at a tempo of
// `microsPerQuarter`.
std::vector<std::uint8_t> Chorale(std::uint32_t microsPerQuarter) {
    SmfBuilder smf(1, 480);
    smf.AddTrack().Tempo(0, microsPerQuarter).End();
    const int programs[] = {0, 48, 32, 73};
    const int roots[] = {60, 65, 67, 57, 62, 64};
    for (int part = 0; part < 4; ++part) {
        auto& track = smf.AddTrack();
        track.Program(0, part, programs[part]);
        for (int beat = 0; beat < 160; ++beat) {
            const int note =
                roots[beat % 6] - 12 * (part == 2) + (part == 1 ? 4 : 0) + (part == 3 ? 7 : 0);
            track.Note(0, part, note, 90).NoteOff(240, part, note);
            track.Note(0, part, note + 12 * (part != 2), 70)
                .NoteOff(240, part, note + 12 * (part != 2));
        }
        track.End();
    }
    return smf.Build();
}

}  // namespace

int main() {
    const std::vector<std::uint8_t> song = ReadFile(KARAOKE_BENCH_SONG);
    if (song.empty()) {
        std::fprintf(stderr, "no song at %s\n", KARAOKE_BENCH_SONG);
        return 1;
    }
    std::vector<double> asWritten;
    std::vector<double> faster;
    std::vector<double> higher;
    for (int run = 0; run < kRuns; ++run) {
        asWritten.push_back(CpuPerSecond(song, 0, 100));
        faster.push_back(CpuPerSecond(song, 0, 150));
        higher.push_back(CpuPerSecond(song, 12, 100));
    }
    const double base = Median(asWritten);
    std::printf("processor time per second of music (%d s of %s, median of %d)\n", kSeconds,
                KARAOKE_BENCH_SONG, kRuns);
    std::printf("  as written  %.2f ms\n", base * 1000.0);
    std::printf(
        "  tempo 150 %% %.2f ms  (%+.1f %%; aim: within 5 %% of as written, for a "
        "song that plays 1.5 times the notes a second)\n",
        Median(faster) * 1000.0, (Median(faster) / base - 1.0) * 100.0);
    std::printf("  key +12     %.2f ms  (%+.1f %%; aim: within 5 %%)\n", Median(higher) * 1000.0,
                (Median(higher) / base - 1.0) * 100.0);

    // The same notes per second both ways: the cost of the tempo itself.
    std::vector<double> rewritten;
    std::vector<double> played;
    const auto chorale = Chorale(500000);
    const auto chorale150 = Chorale(500000 * 100 / 150);
    for (int run = 0; run < kRuns; ++run) {
        rewritten.push_back(CpuPerSecond(chorale150, 0, 100));
        played.push_back(CpuPerSecond(chorale, 0, 150));
    }
    std::printf(
        "  a chorale at tempo 150 %% %.2f ms against %.2f ms for it with its tempo "
        "rewritten to 150 %% in the file (%+.1f %%; aim: within 5 %%)\n",
        Median(played) * 1000.0, Median(rewritten) * 1000.0,
        (Median(played) / Median(rewritten) - 1.0) * 100.0);

    // A key change of +7 (C4 to G4) at block boundaries at several distances before the song's
    // next note, against the song written in G4 from that note on: from the note's start to the
    // end of the first 10 ms block in which G4 is heard.
    const auto inC = RepeatedNote(1000);
    std::printf(
        "key change to the first block sounding the new pitch, from the song's next note "
        "(aim: as soon as in the song written in the new key from that note, within one %.0f ms "
        "block "
        "of the note):\n",
        kBlock * 1000.0 / kRate);
    for (int block = 200; block < 206; ++block) {
        const std::int64_t change = std::int64_t{block} * kBlock;
        const std::int64_t note = (change + kNoteFrames - 1) / kNoteFrames * kNoteFrames;
        const auto asWritten = RenderBlocks(inC, change, 0);
        const double changed = HeardMs(RenderBlocks(inC, change, 7), asWritten, note);
        const double written =
            HeardMs(RenderBlocks(RepeatedNote(static_cast<int>(note / kNoteFrames)), change, 0),
                    asWritten, note);
        std::printf(
            "  change %4.1f ms before the note: heard %.1f ms after it; written so: "
            "%.1f ms\n",
            static_cast<double>(note - change) * 1000.0 / kRate, changed, written);
    }

    // Each shipped song's length, read as its row first comes into view (median of five
    // fresh reads of the whole catalogue).
    platform::FolderResourceStore resources(KARAOKE_RESOURCES_DIR);
    core::GlobalDataManager data(resources);
    data.GetListData();
    std::vector<double> perSong;
    for (int run = 0; run < kRuns; ++run) {
        core::SongLengths lengths(resources);
        const auto start = std::chrono::steady_clock::now();
        for (const auto& song : data.itemSongs)
            lengths.Of(song.FileMidi());
        perSong.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count() /
            static_cast<double>(std::max<std::size_t>(data.itemSongs.size(), 1)));
    }
    std::printf(
        "a song's length for its row: %.3f ms a song, read once (%zu songs; aim: the "
        "rows of a screen, eight, within a frame of 16 ms)\n",
        Median(perSong), data.itemSongs.size());
    return 0;
}
