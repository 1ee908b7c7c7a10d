/*
 * Checks the song search against a plain scan of the same catalogue, so that a faster way of
 * finding matches has to give the same songs in the same order. The tests go through one helper
 * that runs the search, compares it with the scan and hands back the song numbers, which the fixed
 * cases then compare with numbers written by hand. The cases cover text outside title and artist,
 * queries that would join two fields, songs added and removed after the catalogue was read, letter
 * case beyond ASCII, and random data with invalid bytes.
 */
#include "browse/SongSearch.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/SongCatalogue.h"
#include "core/Utf8Text.h"

namespace {
using browse::SongSearch;
using core::ItemSong;
using core::SongCatalogue;
using core::Utf8Text;

// The rule the search keeps: the query, lower-cased, is part of the lower-cased title or of the
// lower-cased artist.
std::vector<ItemSong*> LinearRule(SongCatalogue& catalogue, const std::string& query) {
    // An empty query leaves an empty needle, which is found at position 0 of any text, so the
    // whole catalogue is the answer.
    const std::string needle = Utf8Text::Lower(query);
    std::vector<ItemSong*> results;
    for (ItemSong& song : catalogue.Songs()) {
        // One condition covers both fields, so a song that matches in title and artist is listed
        // once.
        if (Utf8Text::Lower(song.Title()).find(needle) != std::string::npos ||
            Utf8Text::Lower(song.Artist()).find(needle) != std::string::npos)
            results.push_back(&song);
    }
    return results;
}

std::vector<int> Numbers(const std::vector<ItemSong*>& songs) {
    std::vector<int> numbers;
    for (const ItemSong* song : songs)
        numbers.push_back(song->index);
    return numbers;
}

std::vector<int> Find(SongCatalogue& catalogue, const std::string& query) {
    // The null entry would make the comparison below fail if the search appended to the vector
    // without clearing it.
    std::vector<ItemSong*> results = {nullptr};  // replaced, not added to
    SongSearch::Find(catalogue, query, results);
    EXPECT_EQ(results, LinearRule(catalogue, query)) << "query \"" << query << "\"";
    return Numbers(results);
}

TEST(SongSearchTest, MatchesWithinTitleOrArtistOnly) {
    SongCatalogue catalogue(
        "name,artist,filemidi,urlmidi\n"
        "Love Me,Elvis,love.mid,\n"
        "Tender,Lovers,x.mid,love\n"
        "Blue,Night,bluenight.mid,\n"
        "aaa,aab,a.mid,\n");
    struct Case {
        std::string query;
        std::vector<int> numbers;
    };
    // "mid" occurs only in file names and "bluenight" only in a file name or across the end of
    // "Blue" and the start of "Night", so neither matches. "aa" is in both fields of song 4, which
    // still appears once.
    const std::vector<Case> cases = {
        {"love", {1, 2}},
        {"LOVE ME", {1}},
        {"mid", {}},
        {"bluenight", {}},
        {"blue,", {}},
        {"e,n", {}},
        {"aab", {4}},
        {"aa", {4}},
        {"night", {3}},
        {"", {1, 2, 3, 4}},
        {"ab", {4}},
        {"lovers", {2}},
        {std::string("blue\0night", 10), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Find(catalogue, c.query), c.numbers) << "query \"" << c.query << "\"";
}

// The singer's own songs are searched as the catalogue's, by title and artist, not by their
// file's path; their titles may hold commas.
TEST(SongSearchTest, FindsTheSingersOwnSongsAfterTheCatalogues) {
    // The catalogue's one song takes number 1, so the three added below become 2, 3 and 4. Their
    // text puts title, artist and path on separate lines, which is why a title may hold a comma.
    SongCatalogue catalogue("h\nLove Me,Elvis,love.mid,\n");
    const std::string own[] = {"Ünder, Love\nMe\n/home/songs/love.mid\n",
                               "Other\nLOVERS\n/x/y.kar\n", "Blue\n\n/love/blue.mid\n"};
    for (const std::string& line : own)
        catalogue.AddOwnSong(line);
    struct Case {
        std::string query;
        std::vector<int> numbers;
    };
    // Song 4 has "love" in its path alone and is left out of the first case. The queries with a
    // line end or a zero byte try to match from "Love" over into "Me". The length 7 is given
    // because the literal would otherwise stop at its zero byte.
    const std::vector<Case> cases = {
        {"love", {1, 2, 3}},
        {"ünder, l", {2}},
        {"ÜNDER", {2}},
        {"home", {}},
        {"ue", {4}},
        {"e\nme", {}},
        {std::string("love\0me", 7), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Find(catalogue, c.query), c.numbers) << "query \"" << c.query << "\"";

    // The songs from the second of the singer's on go, and another comes after the first.
    catalogue.RemoveOwnSongs(1);
    const std::string later = "Later Love\n\n/x/later.mid\n";
    // The new song takes number 3, which belonged to the removed one. "lovers" must then find
    // nothing, which shows that no searchable text of the removed song is left.
    catalogue.AddOwnSong(later);
    EXPECT_EQ(Find(catalogue, "love"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Find(catalogue, "lovers"), (std::vector<int>{}));
    EXPECT_EQ(Find(catalogue, "later"), (std::vector<int>{3}));
    catalogue.RemoveOwnSongs();
    EXPECT_EQ(Find(catalogue, "love"), (std::vector<int>{1}));
}

TEST(SongSearchTest, IgnoresLetterCaseByTheFullUnicodeMapping) {
    SongCatalogue catalogue(
        "h\n"
        "ÀÉÎ Señora,ΣΟΦΙΑ,a.mid,\n"
        "İstanbul,Ⱥrt Straße,b.mid,\n"
        "Bad \xff\xc3 bytes,\xe2\x82,c.mid,\n");
    struct Case {
        std::string query;
        std::vector<int> numbers;
    };
    // "istanbul" matches because İ becomes a plain i, while "STRASSE" does not match "Straße",
    // since lower-casing keeps ß as one letter. Invalid or cut-off byte sequences match as they
    // stand.
    const std::vector<Case> cases = {
        {"àéî", {1}}, {"SEÑ", {1}}, {"σοφια", {1}},  {"istanbul", {2}}, {"İSTANBUL", {2}},
        {"ⱥrt", {2}}, {"ȺRT", {2}}, {"STRASSE", {}}, {"\xff\xc3", {3}}, {"\xe2\x82", {3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Find(catalogue, c.query), c.numbers) << "query \"" << c.query << "\"";
}

// Random catalogues made of pieces that differ in length once lower-cased, invalid bytes and
// separators, searched for random queries and for pieces across field ends.
TEST(SongSearchTest, AgreesWithTheLinearRuleOnRandomCatalogues) {
    const std::vector<std::string> pieces = {
        "a", "A", "b", " ", "İ", "i",    "Σ",    "σ",        "Ⱥ",
        "ⱥ", "ẞ", "ß", "K", "k", "\xff", "\xc3", "\xe2\x82", std::string(1, '\0')};
    // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937 random(11);
    auto piece = [&] {
        return pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
    };
    auto field = [&](int most) {
        std::string text;
        for (int n = std::uniform_int_distribution<int>(0, most)(random); n > 0; --n)
            text += piece();
        return text;
    };
    for (int round = 0; round < 20; ++round) {
        std::string text = "h\n";
        for (int song = 0; song < 40; ++song)
            text += field(4) + "," + field(4) + "," + field(2) + "," + field(2) + "\n";
        SongCatalogue catalogue(text);
        // No piece holds a comma or a line end, so the 40 lines keep four fields even when some
        // are empty, and none is skipped.
        ASSERT_EQ(catalogue.Size(), 40u);
        for (int query = 0; query < 30; ++query)
            Find(catalogue, field(3));
        for (const ItemSong& song : catalogue.Songs()) {
            // Title and artist are joined with nothing between them. Such a query may still match
            // rightly, for example when one of the two is empty, so the expected result is left to
            // the scan.
            const std::string across =
                std::string(Utf8Text::Lower(song.Title())) + Utf8Text::Lower(song.Artist());
            Find(catalogue, across);
        }
    }
}

}  // namespace
