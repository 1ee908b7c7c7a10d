#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/CryptoHelper.h"
#include "core/LyricFormat.h"
#include "tests/support/SmfBuilder.h"

// Small songs laid out as a resource folder the way the app's resource store reads them: the
// catalogue "list_data.txt", each song scrambled as "Midis/<file>.bytes" and its lyrics as
// "Midis/<file without .mid>.txt"; a song without fragments has no lyric resource.
//
// Every song runs at 120 beats a minute, 480 ticks a beat: lyric fragment k is sung at tick
// 480 * (k + 1), half a second apart, and the song ends a second after its last fragment.
struct TestSong {
    std::string title;
    std::string artist;
    std::string file;
    std::vector<std::string> fragments;
    // A tune on channel 4 sung to the fragments, which the player finds as the melody.
    bool melody = false;
    // A tune sung with the words: the MIDI note of each fragment, from its tick for 400 ticks.
    // Without one the song holds a single note at its start.
    std::vector<int> tune = {};
};

inline constexpr std::int64_t kTicksPerFragment = 480;

// Fragments on display lines 0 to 5; line 2 is "<b>Five", " six", " sev", "en".
inline std::vector<std::string> FragmentsOf(const std::string& first) {
    return {first,  " two", "<b>Three", " four", "<b>Five", " six",
            " sev", "en",   "<b>Eight", " nine", "<b>Ten",  "<b>End"};
}

inline std::vector<TestSong> SampleSongs() {
    const std::vector<std::pair<std::string, std::string>> songs = {
        {"Love Me Tender", "Elvis Presley"},
        {"Yellow Submarine", "The Beatles"},
        {"Night Fever", "Bee Gees"},
        {"Endless Love", "Lionel Richie"},
        {"Blue Night", "Lovers Club"},
        {"Summer Wine", "Nancy Sinatra"},
        {"Crazy", "Patsy Cline"}};
    std::vector<TestSong> result;
    for (std::size_t i = 0; i < songs.size(); ++i) {
        const std::string file = "song" + std::to_string(i + 1) + ".mid";
        result.push_back({songs[i].first, songs[i].second, file, FragmentsOf(songs[i].first)});
    }
    return result;
}

inline std::int64_t FragmentTick(std::size_t fragment) {
    return kTicksPerFragment * static_cast<std::int64_t>(fragment + 1);
}

inline std::vector<std::uint8_t> SongMidi(const TestSong& song) {
    SmfBuilder smf;
    auto& words = smf.AddTrack().Tempo(0, 500000);
    for (const std::string& fragment : song.fragments) {
        words.Lyric(static_cast<std::uint32_t>(kTicksPerFragment), fragment);
    }
    words.End(2 * kTicksPerFragment);
    if (song.tune.empty()) {
        smf.AddTrack().Program(0, 0, 0).Note(0, 0, 60, 90).NoteOff(960, 0, 60).End();
    } else {
        auto& tune = smf.AddTrack().Program(0, 0, 0);
        std::uint32_t rest = kTicksPerFragment;
        for (const int note : song.tune) {
            tune.Note(rest, 0, note, 90).NoteOff(400, 0, note);
            rest = kTicksPerFragment - 400;
        }
        tune.End();
    }
    if (song.melody) {
        auto& tune = smf.AddTrack();
        for (std::size_t i = 0; i < song.fragments.size(); ++i) {
            const auto rest = static_cast<std::uint32_t>(i == 0 ? kTicksPerFragment : 240);
            tune.Note(rest, 3, 67, 90).NoteOff(240, 3, 67);
        }
        tune.End();
    }
    return smf.Build();
}

inline std::string LyricText(const TestSong& song) {
    std::string text;
    for (std::size_t k = 0; k < song.fragments.size(); ++k) {
        core::LyricFormat::AppendLine(text, FragmentTick(k) + core::LyricFormat::kTimeOffset,
                                      song.fragments[k]);
    }
    return text;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

inline void WriteSongFolder(const std::filesystem::path& folder,
                            const std::vector<TestSong>& songs) {
    std::string catalogue = "name,artist,filemidi,urlmidi\n";
    for (const TestSong& song : songs) {
        catalogue += song.title + "," + song.artist + "," + song.file + ",\n";
        const std::vector<std::uint8_t> scrambled =
            core::CryptoHelper::EncryptToBytes(SongMidi(song));
        WriteFile(folder / "Midis" / (song.file + ".bytes"),
                  std::string(scrambled.begin(), scrambled.end()));
        if (song.fragments.empty())
            continue;
        const std::string lyrics = song.file.substr(0, song.file.size() - 4) + ".txt";
        WriteFile(folder / "Midis" / lyrics, LyricText(song));
    }
    WriteFile(folder / "list_data.txt", catalogue);
}
