// One keystroke in the song list's search box on a catalogue of 100,000 songs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "browse/SongSearch.h"
#include "core/Utf8Text.h"

namespace {

using ItemSong = GlobalDataManager::ItemSong;

constexpr int kSongs = 100000;

std::vector<std::unique_ptr<ItemSong>> GenerateCatalogue() {
    const std::vector<std::string> words = {
        "Love",  "Night", "Heart", "Dance", "Rain", "Fire",   "Dream",  "Summer", "River",
        "Light", "Blue",  "Home",  "Star",  "Road", "Moon",   "Sweet",  "Crazy",  "Forever",
        "Baby",  "Angel", "Storm", "Gold",  "Wild", "Señora", "Ciudad", "Über",   "Liebe"};
    const std::vector<std::string> names = {"Anna",  "Ben",   "Clara", "David", "Elena", "Frank",
                                            "Grace", "Henry", "Iris",  "Jonas", "Kai",   "Lena"};
    std::mt19937 random(7);
    auto pick = [&](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    std::vector<std::unique_ptr<ItemSong>> songs;
    for (int i = 1; i <= kSongs; ++i) {
        std::string title = pick(words) + " " + pick(words) + " " + pick(words);
        std::string artist = pick(names) + " " + pick(names) + "son";
        songs.push_back(std::make_unique<ItemSong>(
            ItemSong{i, title, artist, "Midis/song" + std::to_string(i) + ".mid", ""}));
    }
    return songs;
}

// The rule as written: both fields and the query lower-cased at each comparison.
std::vector<ItemSong*> LinearRule(const std::vector<std::unique_ptr<ItemSong>>& songs,
                                  const std::string& query) {
    std::vector<ItemSong*> results;
    for (const auto& song : songs) {
        if (Utf8Text::Lower(song->title).find(Utf8Text::Lower(query)) != std::string::npos ||
            Utf8Text::Lower(song->artist).find(Utf8Text::Lower(query)) != std::string::npos) {
            results.push_back(song.get());
        }
    }
    return results;
}

const std::vector<std::unique_ptr<ItemSong>>& Catalogue() {
    static const auto songs = GenerateCatalogue();
    return songs;
}

void Keystroke(benchmark::State& state, const std::string& query) {
    SongSearch search;
    std::vector<ItemSong*> results;
    // The first keystroke of a run folds the catalogue once; later ones reuse it.
    search.Find(Catalogue(), query, results);
    if (results != LinearRule(Catalogue(), query)) {
        std::fprintf(stderr, "results for \"%s\" differ from the linear rule\n", query.c_str());
        std::abort();
    }
    for (auto _ : state) {
        search.Find(Catalogue(), query, results);
        benchmark::DoNotOptimize(results.data());
    }
    state.counters["results"] = static_cast<double>(results.size());
}

void FirstKeystroke(benchmark::State& state) {
    for (auto _ : state) {
        SongSearch search;
        std::vector<ItemSong*> results;
        search.Find(Catalogue(), "l", results);
        benchmark::DoNotOptimize(results.data());
    }
}

}  // namespace

BENCHMARK_CAPTURE(Keystroke, one_letter, std::string("l"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, word_in_capitals, std::string("LOVE"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, with_spaces, std::string(" night "))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, accented, std::string("SEÑ"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, no_match, std::string("xyzzy"))->Unit(benchmark::kMillisecond);
BENCHMARK(FirstKeystroke)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
