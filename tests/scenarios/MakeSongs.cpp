// Writes the scenario songs as a resource folder: scenario-songs FOLDER.
#include <cstdio>

#include "tests/scenarios/support/SongFolder.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: scenario-songs FOLDER\n");
        return 2;
    }
    WriteSongFolder(argv[1], SampleSongs());
    return 0;
}
