// Peak memory of MIDI file loading, per byte of the file: every allocation made while a file
// loads counts until it is freed, the loaded file included. Prints the figure over the corpus
// (all peaks against all file bytes), its worst file, and a 16 MB file of nothing but notes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "midi/MidiFile.h"
#include "midi/SmfFormat.h"

namespace {

std::size_t live = 0;
std::size_t peak = 0;

// Each block remembers its size in front of it, for the count to go down when it is freed.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *reinterpret_cast<std::size_t*>(block) = size;
    live += size;
    peak = std::max(peak, live);
    return block + kHeader;
}

void Free(void* pointer) {
    if (pointer == nullptr) {
        return;
    }
    auto* block = static_cast<unsigned char*>(pointer) - kHeader;
    live -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Bytes allocated at most while the file loads and is held; 0 when it is refused.
std::size_t PeakOfLoading(const Bytes& bytes) {
    const std::size_t before = live;
    peak = live;
    try {
        const midi::MidiFile file = midi::MidiFile::Load(bytes);
    } catch (const midi::MidiLoadError&) {
        return 0;
    }
    return peak - before;
}

// One track of note on and note off under running status, three bytes each, up to `size`.
Bytes FileOfNotes(std::size_t size) {
    Bytes track = {0x00, 0x90};
    while (track.size() + 26 <= size) {
        track.insert(track.end(), {0x01, static_cast<std::uint8_t>(track.size() % 128), 100});
    }
    Bytes file;
    midi::SmfFormat::PutHeader(file, 0, 1, 96);
    midi::SmfFormat::PutChunk(file, "MTrk", track);
    return file;
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* pointer) noexcept {
    Free(pointer);
}
void operator delete[](void* pointer) noexcept {
    Free(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    Free(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    Free(pointer);
}

int main() {
    constexpr double kAim = 4.0;
    const std::filesystem::path corpus = KARAOKE_CORPUS_DIR;
    if (!std::filesystem::is_directory(corpus)) {
        std::fprintf(stderr, "loader_memory: no corpus folder at %s\n", corpus.c_str());
        return 1;
    }
    std::size_t files = 0;
    std::size_t bytes = 0;
    std::size_t peaks = 0;
    double worst = 0;
    std::string worstFile;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || extension == ".tsv" || extension == ".md") {
            continue;
        }
        const Bytes song = ReadFile(entry.path());
        const std::size_t used = PeakOfLoading(song);
        if (used == 0) {
            continue;
        }
        ++files;
        bytes += song.size();
        peaks += used;
        const double perByte = static_cast<double>(used) / static_cast<double>(song.size());
        // Files of a few hundred bytes weigh their fixed costs more than their events.
        if (song.size() >= 4096 && perByte > worst) {
            worst = perByte;
            worstFile = entry.path().lexically_relative(corpus).string();
        }
    }
    const Bytes notes = FileOfNotes(16u << 20);
    const double notesPerByte =
        static_cast<double>(PeakOfLoading(notes)) / static_cast<double>(notes.size());
    std::printf(
        "Peak bytes allocated per file byte while loading: corpus %.2f over %zu files "
        "(%.2f MB), worst file of 4 KB or more %.2f (%s), 16 MB of notes %.2f "
        "(aim: under %.0f)\n",
        static_cast<double>(peaks) / static_cast<double>(bytes), files,
        static_cast<double>(bytes) / 1e6, worst, worstFile.c_str(), notesPerByte, kAim);
    return 0;
}
