// Writes a song with a tune under its words and a take of it sung, for the pitch scenario:
// scenario-sung-song FOLDER writes the resource folder FOLDER/songs and FOLDER/sung.wav.
// scenario-sung-song FOLDER SONG.mid writes only FOLDER/sung.wav: the song's melody sung.
#include <cstdio>
#include <string>

#include "midi/MelodyChannel.h"
#include "midi/MidiFile.h"
#include "midi/SongNotes.h"
#include "pitch/SongMelody.h"
#include "platform/FileRequests.h"
#include "platform/WavWriter.h"
#include "tests/pitch/SyntheticVoice.h"
#include "tests/scenarios/support/SongFolder.h"

namespace {

constexpr int kRate = 16000;

bool WriteVoice(const std::filesystem::path& file, const std::vector<float>& voice) {
    std::string error;
    if (platform::WavWriter::WriteFile(file, voice, kRate, 1, error))
        return true;
    std::fprintf(stderr, "scenario-sung-song: %s\n", error.c_str());
    return false;
}

// The melody of a MIDI file, sung from its start to its last note.
int SingSong(const std::filesystem::path& folder, const std::filesystem::path& song) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!platform::ReadWholeFile(song, bytes, error)) {
        std::fprintf(stderr, "scenario-sung-song: %s\n", error.c_str());
        return 1;
    }
    const midi::MidiFile file = midi::MidiFile::Load(bytes);
    const auto melody =
        pitch::SongMelody::Of(midi::SongNotes::Of(file), midi::SungTicks(file), {}).notes;
    if (melody.empty()) {
        std::fprintf(stderr, "scenario-sung-song: %s has no melody\n", song.c_str());
        return 1;
    }
    std::filesystem::create_directories(folder);
    const auto voice =
        synthetic::Voice(melody.back().endSeconds + 0.5, kRate, synthetic::Wave::Sung,
                         [&](double t) { return synthetic::MelodyAt(melody, t); });
    return WriteVoice(folder / "sung.wav", voice) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: scenario-sung-song FOLDER [SONG.mid]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    if (argc == 3)
        return SingSong(folder, argv[2]);
    TestSong song = SampleSongs()[0];
    song.tune = {60, 62, 64, 65, 67, 69, 71, 72, 71, 69, 67, 65};
    WriteSongFolder(folder / "songs", {song});
    // Each fragment's note from its tick, 400 of the beat's 480 ticks at 120 beats a minute;
    // the last line sung a tone sharp.
    const auto voice = synthetic::Voice(7.5, kRate, synthetic::Wave::Sung, [&](double t) {
        const int k = static_cast<int>(t / 0.5) - 1;
        if (k < 0 || k >= static_cast<int>(song.tune.size()) || t - 0.5 * (k + 1) >= 400.0 / 960.0)
            return 0.0;
        return song.tune[static_cast<std::size_t>(k)] + (k == 11 ? 2.0 : 0.0);
    });
    return WriteVoice(folder / "sung.wav", voice) ? 0 : 1;
}
