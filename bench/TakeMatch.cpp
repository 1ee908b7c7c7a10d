// How far a saved take lies from the song it was sung over: the take's sample 0 should be the
// song's first sample, so a take of the music alone (a microphone that hears the speaker)
// matches a render of the song at lag 0. Prints the lag in milliseconds and the correlation.
//
//   take_match [--search-ms MS] [--fail-above-ms MS] SONG.wav TAKE.wav
//
// Exit status 1 when the files cannot be read, their rates differ, the take is too short, the
// lag is larger than --fail-above-ms, or the take does not sound like the song.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "bench/SongMatch.h"
#include "platform/WavReader.h"

namespace {

// Below this the take is not the song at all.
constexpr double kLeastCorrelation = 0.5;

int Usage() {
    std::fprintf(stderr,
                 "usage: take_match [--search-ms MS] [--fail-above-ms MS] SONG.wav TAKE.wav\n");
    return 2;
}

bool Read(const char* path, platform::WavReader::Sound& sound) {
    std::string error;
    if (platform::WavReader::Read(path, sound, error))
        return true;
    std::fprintf(stderr, "take_match: %s\n", error.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    double searchMs = 200.0;
    double failAboveMs = -1.0;
    int next = 1;
    for (; next + 1 < argc && argv[next][0] == '-'; next += 2) {
        const std::string option = argv[next];
        if (option == "--search-ms")
            searchMs = std::atof(argv[next + 1]);
        else if (option == "--fail-above-ms")
            failAboveMs = std::atof(argv[next + 1]);
        else
            return Usage();
    }
    if (argc - next != 2 || !(searchMs > 0.0))
        return Usage();
    platform::WavReader::Sound song, take;
    if (!Read(argv[next], song) || !Read(argv[next + 1], take))
        return 1;
    if (song.sampleRate != take.sampleRate) {
        std::fprintf(stderr, "take_match: the song is at %d Hz, the take at %d Hz\n",
                     song.sampleRate, take.sampleRate);
        return 1;
    }
    const auto margin = static_cast<std::ptrdiff_t>(std::lround(searchMs * song.sampleRate / 1000));
    const auto compared =
        static_cast<std::ptrdiff_t>(std::min(song.samples.size(), take.samples.size())) -
        2 * margin;
    if (compared < song.sampleRate) {
        std::fprintf(stderr, "take_match: the take holds less than a second beyond the search\n");
        return 1;
    }
    // The song from `margin` on lies at take frame `margin` when the take is in time.
    const std::span<const float> songPart =
        std::span<const float>(song.samples)
            .subspan(static_cast<std::size_t>(margin), static_cast<std::size_t>(compared));
    const SongMatch::Match match = SongMatch::Find(take.samples, songPart, margin);
    const double lagMs = match.lagFrames * 1000.0 / song.sampleRate;
    std::printf("take lag %+.3f ms (correlation %.3f) over %.1f s\n", lagMs, match.correlation,
                static_cast<double>(compared) / song.sampleRate);
    if (match.correlation < kLeastCorrelation) {
        std::fprintf(stderr, "take_match: the take does not sound like the song\n");
        return 1;
    }
    return failAboveMs >= 0.0 && std::fabs(lagMs) > failAboveMs ? 1 : 0;
}
