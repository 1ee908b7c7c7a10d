// karaoke-songgen: writes the karaoke MIDI file of each song sheet into a folder.
//   karaoke-songgen OUTPUT_FOLDER "Title - Artist.song"...
// The file name gives the title and the artist; the song becomes "Title - Artist.mid".

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "content/generator/Arranger.h"
#include "content/generator/SmfWriter.h"
#include "content/generator/SongSheet.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read the file");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

void Generate(const fs::path& sheetFile, const fs::path& folder) {
    const std::string name = sheetFile.stem().string();
    const std::size_t dash = name.find(" - ");
    if (dash == std::string::npos || name.find(" - ", dash + 1) != std::string::npos ||
        name.find_first_of(",|") != std::string::npos) {
        // The catalogue takes title and artist from the file name, parted by " - ".
        throw std::runtime_error("name the file \"Title - Artist.song\", without commas");
    }
    const SongSheet sheet = SongSheet::Parse(ReadText(sheetFile));
    const Arranger arranger(sheet, name.substr(0, dash), name.substr(dash + 3));
    WriteBytes(
        folder / (name + ".mid"),
        SmfWriter::Write(arranger.Tracks(), SongSheet::kTicksPerQuarter, arranger.EndTick()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: karaoke-songgen OUTPUT_FOLDER SONG.song...\n");
        return 2;
    }
    const fs::path folder = argv[1];
    fs::create_directories(folder);
    int status = 0;
    for (int i = 2; i < argc; ++i) {
        try {
            Generate(argv[i], folder);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", argv[i], e.what());
            status = 1;
        }
    }
    return status;
}
