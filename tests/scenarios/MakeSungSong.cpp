// Writes a song with a tune under its words and a take of it sung, for the pitch scenario:
// scenario-sung-song FOLDER writes the resource folder FOLDER/songs and FOLDER/sung.wav.
#include <cstdio>
#include <string>

#include "platform/WavWriter.h"
#include "tests/pitch/SyntheticVoice.h"
#include "tests/scenarios/support/SongFolder.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: scenario-sung-song FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    TestSong song = SampleSongs()[0];
    song.tune = {60, 62, 64, 65, 67, 69, 71, 72, 71, 69, 67, 65};
    WriteSongFolder(folder / "songs", {song});
    // Each fragment's note from its tick, 400 of the beat's 480 ticks at 120 beats a minute;
    // the last line sung a tone sharp.
    const auto voice = synthetic::Voice(7.5, 16000, synthetic::Wave::Sung, [&](double t) {
        const int k = static_cast<int>(t / 0.5) - 1;
        if (k < 0 || k >= static_cast<int>(song.tune.size()) || t - 0.5 * (k + 1) >= 400.0 / 960.0)
            return 0.0;
        return song.tune[static_cast<std::size_t>(k)] + (k == 11 ? 2.0 : 0.0);
    });
    std::string error;
    if (!platform::WavWriter::WriteFile(folder / "sung.wav", voice, 16000, 1, error)) {
        std::fprintf(stderr, "scenario-sung-song: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
