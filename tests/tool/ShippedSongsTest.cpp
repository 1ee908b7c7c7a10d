/*
 * These tests check the song data delivered with the app against the source songs. The catalogue
 * is parsed the way the app does it, each entry is followed to its scrambled song and its lyric
 * file, and the unscrambled bytes are compared with the original MIDI files. The last test goes
 * back to the MIDI events to confirm that the lyric files lost no syllable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "core/CryptoHelper.h"
#include "core/LyricFormat.h"
#include "core/MidiLyrics.h"
#include "midi/MidiFile.h"
#include "platform/storage/FolderResourceStore.h"
#include "tool/LyricText.h"

namespace {

using core::CryptoHelper;
using core::LyricFormat;
using core::MidiLyrics;
using tool::LyricText;

}  // namespace

namespace fs = std::filesystem;

namespace {

struct Entry {
    std::string title;
    std::string artist;
    std::string file;
};

// The catalogue lines the app accepts: after the header, exactly four comma-parted fields.
std::vector<Entry> Catalogue(const std::string& text) {
    std::vector<Entry> entries;
    std::istringstream lines(text);
    std::string line;
    // The first line is the header and is thrown away.
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::stringstream parts(line);
        for (std::string field; std::getline(parts, field, ',');)
            fields.push_back(field);
        // getline yields no empty field after a final comma: "a,,a.mid.bytes," gives three fields,
        // and this adds the fourth.
        if (line.ends_with(','))
            fields.emplace_back();
        if (fields.size() == 4)
            entries.push_back({fields[0], fields[1], fields[2]});
    }
    return entries;
}

std::string WithoutMid(std::string name) {
    // The search restarts from the front after each cut until no ".mid" is left, so
    // "Midis/song.mid.bytes" becomes "Midis/song.bytes", the name of the lyric resource.
    for (std::size_t at; (at = name.find(".mid")) != std::string::npos;)
        name.erase(at, 4);
    return name;
}

std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ShippedSongs : public ::testing::Test {
protected:
    platform::FolderResourceStore store{KARAOKE_RESOURCES_DIR};
    const fs::path songs = KARAOKE_SHIPPED_SONGS_DIR;
};

TEST_F(ShippedSongs, EveryCatalogueEntryResolvesToItsSongAndLyrics) {
    const auto list = store.LoadText("list_data");
    // The pointer-like access below needs a value, so a missing catalogue has to end the test
    // here.
    ASSERT_TRUE(list.has_value());
    const auto entries = Catalogue(*list);
    ASSERT_GE(entries.size(), 12u);
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.file);
        EXPECT_FALSE(entry.title.empty());
        EXPECT_FALSE(entry.artist.empty());
        const std::string fileMidi = "Midis/" + entry.file;
        const auto scrambled = store.LoadBytes(fileMidi);
        ASSERT_TRUE(scrambled.has_value());
        const auto song = CryptoHelper::DecryptToBytes(*scrambled);
        EXPECT_NO_THROW(midi::MidiFile::Load(song));
        const auto lyrics = store.LoadText(WithoutMid(fileMidi));
        ASSERT_TRUE(lyrics.has_value());
        EXPECT_GE(LyricText::Parse(*lyrics).fragments.size(), MidiLyrics::kLeastFragments);
    }
}

TEST_F(ShippedSongs, EverySongIsInTheCatalogueAndUnscramblesToItself) {
    // A missing catalogue counts as empty here, and the checks below then fail for each song
    // found.
    const auto entries = Catalogue(store.LoadText("list_data").value_or(""));
    std::set<std::string> listed;
    for (const auto& entry : entries)
        listed.insert(entry.file);
    int count = 0;
    for (const auto& file : fs::directory_iterator(songs)) {
        if (file.path().extension() != ".mid")
            continue;
        ++count;
        const std::string name = file.path().filename().string();
        SCOPED_TRACE(name);
        EXPECT_TRUE(listed.contains(name + ".bytes"));
        const auto scrambled = store.LoadBytes("Midis/" + name + ".bytes");
        ASSERT_TRUE(scrambled.has_value());
        EXPECT_EQ(CryptoHelper::DecryptToBytes(*scrambled), ReadBytes(file.path()));
    }
    // Every song was found in the catalogue, so equal counts also rule out entries without a song
    // and entries listed twice.
    EXPECT_EQ(count, static_cast<int>(entries.size()));
}

TEST_F(ShippedSongs, LyricsKeepEverySungSyllable) {
    for (const auto& file : fs::directory_iterator(songs)) {
        if (file.path().extension() != ".mid")
            continue;
        SCOPED_TRACE(file.path().filename().string());
        const auto song = midi::MidiFile::Load(ReadBytes(file.path()));
        // A set, because several text events on one tick count as a single syllable position.
        std::set<std::int64_t> sung;
        for (const auto& event : song.Events()) {
            // Text at tick 0 is not sung; the lyric files leave it out as well.
            if (event.metaType == midi::meta::kText && event.tick > 0)
                sung.insert(event.tick);
        }
        const std::string name = file.path().stem().string();
        const auto lyrics =
            LyricText::Parse(store.LoadText("Midis/" + name + ".bytes").value_or(""));
        // The counts must match first, since the loop below only shows that each fragment falls on
        // a sung tick, not that every sung tick has a fragment.
        ASSERT_EQ(lyrics.fragments.size(), sung.size());
        for (const auto& fragment : lyrics.fragments) {
            EXPECT_TRUE(sung.contains(fragment.pos - LyricFormat::kTimeOffset));
        }
    }
}

}  // namespace
