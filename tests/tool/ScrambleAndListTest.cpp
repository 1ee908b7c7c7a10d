/*
 * These tests cover two jobs on the song folder: one writes scrambled copies of ".mid" files to
 * "hasilencrypt", the other writes the catalogue "hasil/ListData.txt" from the names of ".bytes"
 * files. Scrambling is checked by undoing it with CryptoHelper, and the catalogue by comparing its
 * full text. Both look only at files directly in the folder and match the extension by exact
 * letter case.
 */
#include <gtest/gtest.h>

#include "core/CryptoHelper.h"
#include "tests/tool/ToolFixture.h"

namespace {
using core::CryptoHelper;

using ScrambleJob = ToolFixture;
using CatalogueJob = ToolFixture;

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST_F(ScrambleJob, ScramblesOnlyMidFilesTwoBytesLonger) {
    const auto song = Song(Syllables(3));
    Put("song.mid", song);
    Put("other.kar", song);
    Put("upper.MID", song);
    Put("sub/inner.mid", song);
    helper.isEncrypt = true;
    RunJobs();
    std::vector<std::string> written;
    // Listing the whole output folder also catches files that should not have been written,
    // whatever their names.
    for (const auto& entry : std::filesystem::directory_iterator(PathOf("hasilencrypt"))) {
        written.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(written, std::vector<std::string>{"song.mid"});
    const auto scrambled = Bytes(Get("hasilencrypt/song.mid"));
    EXPECT_EQ(scrambled.size(), song.size() + 2);
    EXPECT_NE(scrambled, song);
    // Unscrambling must give back the exact input, so the two added bytes disappear again.
    EXPECT_EQ(CryptoHelper::DecryptToBytes(scrambled), song);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ScrambleJob, SkipsFileTooShortToScrambleAndGoesOn) {
    // At 0 and 4 bytes these are below the least size that can be scrambled. Each is passed over
    // with a warning, and the job still reaches the valid song.
    Put("empty.mid", std::string());
    Put("tiny.mid", std::string("MThd"));
    Put("song.mid", Song(Syllables(3)));
    helper.isEncrypt = true;
    RunJobs();
    EXPECT_TRUE(Has("hasilencrypt/song.mid"));
    EXPECT_FALSE(Has("hasilencrypt/empty.mid"));
    EXPECT_FALSE(Has("hasilencrypt/tiny.mid"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "empty.mid"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "tiny.mid"));
}

TEST_F(CatalogueJob, DerivesTitleAndArtistFromTheFileName) {
    struct Case {
        std::string file;
        std::string line;
    };
    // A name splits at " - " if it has one, otherwise at "-", and parts after the second are
    // dropped: "A - B - C" gives A and B. Other spaces stay, so " Spaced  -  Out " gives " Spaced
    // " and " Out ". Every ".mid" is cut out, which leaves "Midnighti" from "Midnight.midi.mid".
    // The trailing comma is the empty urlmidi field.
    const Case cases[] = {
        {"Amazing Grace - John Newton.mid.bytes",
         "Amazing Grace,John Newton,Amazing Grace - John Newton.mid.bytes,"},
        {"Greensleeves.mid.bytes", "Greensleeves,,Greensleeves.mid.bytes,"},
        {"Oh-Susanna-Foster.mid.bytes", "Oh,Susanna,Oh-Susanna-Foster.mid.bytes,"},
        {"A - B - C.mid.bytes", "A,B,A - B - C.mid.bytes,"},
        {"Well-known - Folk.mid.bytes", "Well-known,Folk,Well-known - Folk.mid.bytes,"},
        {" Spaced  -  Out .bytes", " Spaced , Out , Spaced  -  Out .bytes,"},
        {"Midnight.midi.mid.bytes", "Midnighti,,Midnight.midi.mid.bytes,"},
        {"Hello, Goodbye - Band.mid.bytes", "Hello, Goodbye,Band,Hello, Goodbye - Band.mid.bytes,"},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case gets its own folder, songs1, songs2 and so on, so that its catalogue holds
        // just one entry.
        const std::string songs = "songs" + std::to_string(++number) + "/";
        Put(songs + c.file, std::string("x"));
        helper.pathMidi = PathOf(songs).string();
        helper.isGenerateList = true;
        RunJobs();
        EXPECT_EQ(Get(songs + "hasil/ListData.txt"),
                  "name,artist,filemidi,urlmidi\n" + c.line + "\n");
    }
}

TEST_F(CatalogueJob, ListsOnlyBytesFilesDirectlyInTheFolderWithinOneFrame) {
    Put("a.mid.bytes", std::string("x"));
    Put("b.mid", std::string("x"));
    Put("c.BYTES", std::string("x"));
    Put("sub/d.mid.bytes", std::string("x"));
    helper.isGenerateList = true;
    // One tick is enough: the job both starts and ends in it.
    loop.Tick(kFrame);
    EXPECT_FALSE(helper.IsBusy());
    EXPECT_EQ(Get("hasil/ListData.txt"), "name,artist,filemidi,urlmidi\na,,a.mid.bytes,\n");
}

TEST_F(CatalogueJob, EmptyFolderGivesTheHeaderOnly) {
    helper.isGenerateList = true;
    RunJobs();
    EXPECT_EQ(Get("hasil/ListData.txt"), "name,artist,filemidi,urlmidi\n");
}

TEST_F(CatalogueJob, FileNameWithALineBreakCannotAddMadeUpEntries) {
    // Written out unchanged, this name would put "Evil,Song,Other.mid.bytes," on a line of its
    // own, which reads as a valid entry. The file is left out instead.
    Put("x\nEvil,Song,Other.mid.bytes,\nTail.mid.bytes", std::string("x"));
    Put("Real - Song.mid.bytes", std::string("x"));
    helper.isGenerateList = true;
    RunJobs();
    EXPECT_EQ(Get("hasil/ListData.txt"),
              "name,artist,filemidi,urlmidi\nReal,Song,Real - Song.mid.bytes,\n");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "line break"));
}

TEST_F(CatalogueJob, WarnsAboutACommaTheAppWillNotRead) {
    // The commas are not quoted, so the line would split into six fields instead of four.
    Put("Hello, Goodbye - Band.mid.bytes", std::string("x"));
    helper.isGenerateList = true;
    RunJobs();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "comma"));
}

}  // namespace
