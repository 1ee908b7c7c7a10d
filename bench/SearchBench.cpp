// One keystroke in the song list's search box on a catalogue of 100,000 songs, against a plain
// substring scan of the same search text (every occurrence of the lower-cased query found with
// memmem) timed in the same run. Prints both and their ratio.
#include <benchmark/benchmark.h>

#include <string.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "browse/SongSearch.h"
#include "core/SongCatalogue.h"
#include "core/Utf8Text.h"

namespace {
using browse::SongSearch;
using core::ItemSong;
using core::SongCatalogue;
using core::Utf8Text;

constexpr int kSongs = 100000;

// The mix covers a letter with very many hits, capitals that must be lowered, spaces that count as
// part of the query, a letter of more than one byte, and a query without a hit, which has to go
// through the whole text.
const std::vector<std::string> kQueries = {"l", "LOVE", " night ", "SEÑ", "xyzzy"};

std::string GenerateCatalogueText() {
    const std::vector<std::string> words = {
        "Love",  "Night", "Heart", "Dance", "Rain", "Fire",   "Dream",  "Summer", "River",
        "Light", "Blue",  "Home",  "Star",  "Road", "Moon",   "Sweet",  "Crazy",  "Forever",
        "Baby",  "Angel", "Storm", "Gold",  "Wild", "Señora", "Ciudad", "Über",   "Liebe"};
    const std::vector<std::string> names = {"Anna",  "Ben",   "Clara", "David", "Elena", "Frank",
                                            "Grace", "Henry", "Iris",  "Jonas", "Kai",   "Lena"};
    // The fixed seed gives the same catalogue at each run of the same build, so timings can be
    // compared between runs.
    std::mt19937 random(7);
    auto pick = [&](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    std::string text = "name,artist,filemidi,urlmidi\n";
    for (int i = 1; i <= kSongs; ++i) {
        // A row reads like "Love Night Heart,Anna Benson,song1.mid," with the last column empty.
        // As titles have three words, " night " can match only where Night is the middle one.
        text += pick(words) + " " + pick(words) + " " + pick(words) + ",";
        text += pick(names) + " " + pick(names) + "son,song" + std::to_string(i) + ".mid,\n";
    }
    return text;
}

SongCatalogue& Catalogue() {
    // Built at the first call and kept, so that all callers search the same songs and pointers to
    // them can be compared. The check in main makes that first call, which keeps the building out
    // of the timings.
    static SongCatalogue catalogue(GenerateCatalogueText());
    return catalogue;
}

// The rule as written: both fields and the query lower-cased at each comparison.
std::vector<ItemSong*> LinearRule(SongCatalogue& catalogue, const std::string& query) {
    std::vector<ItemSong*> results;
    for (ItemSong& song : catalogue.Songs()) {
        // Lowering the query again for each song is slow, but this function serves only as the
        // reference for correct results and is not timed. "SEÑ" becomes "señ" and is found in
        // "señora".
        if (Utf8Text::Lower(song.Title()).find(Utf8Text::Lower(query)) != std::string::npos ||
            Utf8Text::Lower(song.Artist()).find(Utf8Text::Lower(query)) != std::string::npos) {
            results.push_back(&song);
        }
    }
    return results;
}

// The peer: every occurrence of the lower-cased query in the same search text.
std::size_t PlainScan(const std::string& query) {
    const std::string needle = Utf8Text::Lower(query);
    const std::string_view text = Catalogue().SearchText();
    std::size_t found = 0;
    // The query must not be empty: an empty needle matches everywhere, even at the end of the
    // text, and would carry the start beyond it.
    for (std::size_t from = 0;;) {
        const void* hit =
            memmem(text.data() + from, text.size() - from, needle.data(), needle.size());
        if (hit == nullptr)
            return found;
        ++found;
        // Goes on one byte after the start of the hit, not after its end, so overlapping
        // occurrences count too: "aa" is found twice in "aaa".
        from = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) + 1;
    }
}

// Stops the program before anything is timed if the search gives a wrong answer, since a fast
// wrong search would make the figures meaningless.
void CheckAgainstLinearRule() {
    std::vector<ItemSong*> results;
    for (const std::string& query : kQueries) {
        SongSearch::Find(Catalogue(), query, results);
        // Compares the pointers in order, so the search must return the songs in catalogue order.
        // The vector is passed on uncleared from query to query, so results left over from the one
        // before would also fail here.
        if (results != LinearRule(Catalogue(), query)) {
            std::fprintf(stderr, "results for \"%s\" differ from the linear rule\n", query.c_str());
            std::abort();
        }
    }
}

void Keystroke(benchmark::State& state, const std::string& query) {
    // Kept outside the loop, so the passes share one vector and the counter below can read the
    // size the last pass left.
    std::vector<ItemSong*> results;
    for (auto _ : state) {
        SongSearch::Find(Catalogue(), query, results);
        // Keeps the compiler from dropping a search whose result nobody reads.
        benchmark::DoNotOptimize(results.data());
    }
    state.counters["results"] = static_cast<double>(results.size());
}

void Scan(benchmark::State& state, const std::string& query) {
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainScan(query));
}

double Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The search and the plain scan take turns over every query, pass after pass, so that a busy
// machine slows both alike; the quickest pass of each counts.
void CompareWithPlainScan() {
    constexpr int kRounds = 30;
    // Starts far above any real pass, so the first round replaces it.
    double search = 1e9;
    double scan = 1e9;
    std::vector<ItemSong*> results;
    for (int round = 0; round < kRounds; ++round) {
        // One clock reading spans all the queries, so the slow ones weigh most in the total.
        double start = Seconds();
        for (const std::string& query : kQueries) {
            SongSearch::Find(Catalogue(), query, results);
            benchmark::DoNotOptimize(results.data());
        }
        search = std::min(search, Seconds() - start);
        start = Seconds();
        for (const std::string& query : kQueries)
            benchmark::DoNotOptimize(PlainScan(query));
        scan = std::min(scan, Seconds() - start);
    }
    // Turns the time of a pass into milliseconds a query: a pass of 0.010 s over five queries
    // gives 2 ms. The ratio needs no such step, as both passes cover the same queries.
    const auto perQuery = [](double seconds) {
        return seconds / static_cast<double>(kQueries.size()) * 1e3;
    };
    std::printf(
        "%d songs, %zu queries, quickest of %d passes taken in turn. Search: %.3f ms a "
        "keystroke. Plain scan of the same text: %.3f ms. Ratio search / scan: %.2f (aim: at "
        "most 1.5)\n",
        kSongs, kQueries.size(), kRounds, perQuery(search), perQuery(scan), search / scan);
}

}  // namespace

// The queries are written out again here, apart from kQueries; one added there is checked and
// compared but gets no benchmark of its own until it is registered here.
BENCHMARK_CAPTURE(Keystroke, one_letter, std::string("l"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, word_in_capitals, std::string("LOVE"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, with_spaces, std::string(" night "))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, accented, std::string("SEÑ"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, no_match, std::string("xyzzy"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Scan, one_letter, std::string("l"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Scan, no_match, std::string("xyzzy"))->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Comes before the benchmarks, so that no figure is printed for a search that fails the check.
    CheckAgainstLinearRule();
    benchmark::RunSpecifiedBenchmarks();
    // Runs outside the benchmark library, so a filter on the command line does not leave it out.
    CompareWithPlainScan();
    benchmark::Shutdown();
    return 0;
}
