/*
 * Runs the lyric and scrambling jobs over a whole folder of real songs instead of hand-made
 * samples. SetUp copies the songs into the job's folder under unique flat names, a test sets one
 * job flag on the helper and calls RunJobs, and the output files are then compared with the
 * inputs. The checks are general rules, such as rising positions or an exact round trip, so they
 * hold for whatever songs the corpus contains.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/CryptoHelper.h"
#include "core/LyricFormat.h"
#include "core/MidiLyrics.h"
#include "core/Utf8Text.h"
#include "midi/MidiFile.h"
#include "tests/support/Corpus.h"
#include "tests/tool/ToolFixture.h"
#include "tool/LyricText.h"

namespace {

using core::CryptoHelper;
using core::LyricFormat;
using core::MidiLyrics;
using core::Utf8Text;
using tool::LyricText;

}  // namespace

namespace fs = std::filesystem;

namespace {

class CorpusJobs : public ToolFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(CorpusFound());
        const fs::path corpus = CorpusFolder();
        // Flat copies; the folder and the extension go into the name so that no two share one.
        for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
            if (!entry.is_regular_file())
                continue;
            const fs::path relative = fs::relative(entry.path(), corpus);
            // Notes and tables lie among the songs and are no input for the jobs.
            if (relative.extension() == ".md" || relative.extension() == ".tsv") {
                continue;
            }
            std::string name = relative.string();
            std::replace(name.begin(), name.end(), '/', '_');
            const std::string extension = relative.extension().string();
            // For example "pop/a.mid" becomes "pop_a.mid" and then "pop_a_mid.mid". With the
            // extension inside the stem, a.mid and a.kar also get different lyric file names. The
            // file must have an extension, because substr(1) throws on an empty string.
            name = fs::path(name).stem().string() + "_" + extension.substr(1) + extension;
            fs::copy_file(entry.path(), PathOf(name));
            songs.push_back(name);
        }
        // The tests loop over the songs, so an almost empty corpus would let them pass without
        // checking anything.
        ASSERT_GT(songs.size(), 50u);
    }

    std::vector<std::uint8_t> Original(const std::string& name) const {
        const std::string text = Get(name);
        return {text.begin(), text.end()};
    }

    std::vector<std::string> songs;
};

TEST_F(CorpusJobs, ExtractionWritesALyricFileForEveryReadableSong) {
    helper.isRun = true;
    RunJobs();
    int midiFiles = 0;
    int rejected = 0;
    for (const auto& name : songs) {
        const std::string extension = fs::path(name).extension().string();
        if (extension != ".mid" && extension != ".kar")
            continue;
        ++midiFiles;
        SCOPED_TRACE(name);
        const std::string lyricFile = "hasil/" + fs::path(name).stem().string() + ".txt";
        const auto bytes = Original(name);
        bool loads = true;
        // Loading the song here decides what to expect: a lyric file must exist exactly when the
        // loader accepts the bytes. Only MidiLoadError counts as a rejection; another exception
        // fails the test.
        try {
            midi::MidiFile::Load(bytes);
        } catch (const midi::MidiLoadError&) {
            loads = false;
        }
        ASSERT_EQ(Has(lyricFile), loads);
        if (!loads) {
            ++rejected;
            continue;
        }
        const std::string text = Get(lyricFile);
        const LyricText::Read lyric = LyricText::Parse(text);
        const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        // A song has either no lyric lines or at least the minimum number, so a few stray
        // fragments must not be written out as lyrics.
        EXPECT_TRUE(lines == 0 || lines >= MidiLyrics::kLeastFragments) << lines;
        for (std::size_t i = 1; i < lyric.fragments.size(); ++i) {
            // Positions must rise strictly; two fragments at the same position fail.
            EXPECT_LT(lyric.fragments[i - 1].pos, lyric.fragments[i].pos);
        }
    }
    // Rejected songs are counted here too, so one bad file must not stop the run or skip its
    // closing message.
    EXPECT_EQ(Count("Finish"), midiFiles);
    EXPECT_EQ(Count("File midi error!!"), rejected);
}

TEST_F(CorpusJobs, FilterLeavesNoCreditWordsAndOnlyLinesItWasGiven) {
    helper.isExecAsliSemua = true;
    RunJobs();
    // The second run reads the lyric files that the first one extracted, so its own output lands
    // one level deeper, in hasil/hasil/.
    helper.pathMidi += "hasil/";
    helper.isRunFilterLirik = true;
    RunJobs();
    EXPECT_EQ(Count("Done"), 1);
    for (const auto& entry : fs::directory_iterator(PathOf("hasil"))) {
        if (!entry.is_regular_file())
            continue;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const std::string before = Get("hasil/" + name);
        const std::string after = Get("hasil/hasil/" + name);
        ASSERT_TRUE(Has("tes/" + name) || Has("hasil/tes/" + name));
        // The search continues from the last match and never goes back, so the kept lines must
        // appear in their original order.
        std::size_t at = 0;
        for (const auto& fragment : LyricText::Parse(after).fragments) {
            // Rebuilds the line in its file form, position, space, text and line end, so that a
            // changed position or text is not found in the input.
            const std::string line = std::to_string(fragment.pos) + " " + fragment.data + "\n";
            at = before.find(line, at);
            ASSERT_NE(at, std::string::npos) << line;
            EXPECT_NE(fragment.pos, LyricFormat::kTimeOffset);
            for (const auto& part : helper.filter2) {
                // Both sides are put in lower case, so a credit word is caught in any spelling of
                // its letters.
                EXPECT_EQ(Utf8Text::Lower(fragment.data).find(Utf8Text::Lower(part)),
                          std::string::npos);
            }
        }
    }
}

TEST_F(CorpusJobs, ScrambledSongsUnscrambleToTheirOriginals) {
    helper.isEncrypt = true;
    RunJobs();
    for (const auto& name : songs) {
        if (fs::path(name).extension() != ".mid")
            continue;
        SCOPED_TRACE(name);
        const auto original = Original(name);
        // Scrambling adds two bytes. A song whose scrambled size would not exceed kSecondFiller is
        // too short, and no output may be written for it.
        if (original.size() + 2 <= CryptoHelper::kSecondFiller) {
            EXPECT_FALSE(Has("hasilencrypt/" + name));
            continue;
        }
        const std::string scrambled = Get("hasilencrypt/" + name);
        EXPECT_EQ(scrambled.size(), original.size() + 2);
        // The comparison covers the full byte sequence, so the two added bytes must be gone again
        // and the rest unchanged.
        EXPECT_EQ(CryptoHelper::DecryptToBytes(
                      std::vector<std::uint8_t>(scrambled.begin(), scrambled.end())),
                  original);
    }
}

}  // namespace
