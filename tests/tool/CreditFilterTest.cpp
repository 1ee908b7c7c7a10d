/*
 * These tests run the lyric filter job end to end: lyric files go into the fixture's folder, a
 * flag starts the job, and the results are read back from "hasil" (lyric lines) and "tes" (bare
 * words). The log serves as a trace of which removal step fired. The first group uses the built-in
 * credit lists, while the RunMatching group swaps in a single phrase so that each logged step can
 * be predicted.
 */
#include <gtest/gtest.h>

#include "tests/tool/ToolFixture.h"

namespace {
using tool::CreditLists;

// Lyric text with one fragment per entry, from tick 1 on.
std::string LyricFile(const std::vector<std::string>& fragments) {
    std::string text;
    // 11457 stands for tick 0 in these files, so 11458 is tick 1, the earliest time the filter
    // keeps.
    int time = 11458;
    for (const auto& fragment : fragments)
        text += std::to_string(time++) + " " + fragment + "\n";
    return text;
}

// The fragments' texts left in the filtered lyric file, in order.
std::vector<std::string> Remaining(const std::string& lyricText) {
    // Each line of the text must end in a line feed, as the filter's output does, because the loop
    // steps past that character to find the next line.
    std::vector<std::string> fragments;
    std::size_t at = 0;
    while (at < lyricText.size()) {
        const std::size_t end = lyricText.find('\n', at);
        const std::string line = lyricText.substr(at, end - at);
        // Only the first space separates time and text, so "11463  Some" gives " Some" with its
        // own leading space.
        fragments.push_back(line.substr(line.find(' ') + 1));
        at = end + 1;
    }
    return fragments;
}

class CreditFilterTest : public ToolFixture {
protected:
    explicit CreditFilterTest(const CreditLists& credits = CreditLists::BuiltIn())
        : ToolFixture(credits) {}

    std::vector<std::string> Filter(const std::vector<std::string>& fragments) {
        Put("song.txt", LyricFile(fragments));
        helper.isRunFilterLirik = true;
        RunJobs();
        return Remaining(Get("hasil/song.txt"));
    }
};

using Strings = std::vector<std::string>;

TEST_F(CreditFilterTest, WritesLyricTextAndBareWordsAndSaysDoneOnce) {
    // The tick 0 line is dropped, and 11999 stays behind 12100 because file order is kept, not
    // sorted by time.
    Put("a.txt", "11457 @TTitle\n12000 <b>Twin\n12100 kle \n11999 star\n");
    Put("b.txt", "");
    Put("c.lyr", "12000 other\n");
    helper.isRunFilterLirik = true;
    RunJobs();
    EXPECT_EQ(Get("hasil/a.txt"), "12000 <b>Twin\n12100 kle \n11999 star\n");
    EXPECT_EQ(Get("tes/a.txt"), "<b>Twinkle star");
    EXPECT_TRUE(Has("hasil/b.txt"));
    EXPECT_EQ(Get("hasil/b.txt"), "");
    EXPECT_EQ(Get("tes/b.txt"), "");
    EXPECT_FALSE(Has("hasil/c.lyr"));
    EXPECT_EQ(Messages(), Strings{"Done"});
}

// The lines the app would skip: the filter writes only lines the app reads.
TEST_F(CreditFilterTest, SkipsLinesThatAreNotFragments) {
    // 99999999999 does not fit in 32 bits. The line holding only a carriage return after its space
    // still counts as a fragment, and the last line gains a line feed on output.
    const std::string text =
        "12000 kept one\n"
        "no-space\n"
        "word 12001\n"
        "99999999999 too late\n"
        "-5 before the start\n"
        "+12002 signed\n"
        " 12003 space first\n"
        "12004 \r\n"
        "11457 tick zero, even when sung\n"
        "12005 last, without a line feed";
    Put("song.txt", text);
    helper.isRunFilterLirik = true;
    RunJobs();
    EXPECT_EQ(Get("hasil/song.txt"), "12000 kept one\n12004 \r\n12005 last, without a line feed\n");
}

TEST_F(CreditFilterTest, RemovesCreditPhraseSpreadOverSyllables) {
    EXPECT_EQ(Filter({"<b>Twin", "kle", "<b>Se", "quenced ", "by", " Some", "body", "end"}),
              (Strings{"<b>Twin", "kle", " Some", "body", "end"}));
    // Run removals log positions in the list as it stood before the run was taken out, hence 2, 3
    // and 4 rather than 2 three times.
    EXPECT_EQ(Count("Remove2 2") + Count("Remove2 3") + Count("Remove2 4"), 3);
}

TEST_F(CreditFilterTest, RemovesWholeFragmentIgnoringCaseWhenThePhraseOccursAsWritten) {
    // The upper-case fragment goes only because "Created by" also occurs as written. It began at
    // index 2 but is logged as 1, since removing fragment 0 had shifted it.
    EXPECT_EQ(Filter({"Created by", "la", "  CREATED BY  ", "le"}), (Strings{"la", "le"}));
    EXPECT_EQ(Count("Remove1 0"), 1);
    EXPECT_EQ(Count("Remove1 1"), 1);
}

TEST_F(CreditFilterTest, LeavesPhraseThatOccursOnlyInOtherLetterCase) {
    EXPECT_EQ(Filter({"la", "CREATED BY", "le"}), (Strings{"la", "CREATED BY", "le"}));
}

TEST_F(CreditFilterTest, RemovesFragmentsContainingCreditWordsInAnyLetterCase) {
    // "E-mail me" stays because its hyphen keeps it from containing "Email".
    EXPECT_EQ(Filter({"la", "visit WWW.example.org", "© 1999", "E-mail me", "EMAIL: x", "(C) us",
                      "Karaoke night", "le"}),
              (Strings{"la", "E-mail me", "le"}));
}

// A list of one phrase isolates the run matching from the built-in lists.
class RunMatching : public CreditFilterTest {
protected:
    RunMatching() : CreditFilterTest(CreditLists::Parse("whole\tPlayed by\n")) {}
};

TEST_F(RunMatching, LogsEveryStepOfTheRun) {
    // The run's text so far is logged in lower case as "pla"; the second fragment completes the
    // phrase, and then both positions are logged.
    EXPECT_EQ(Filter({"Pla", "yed by", "x"}), Strings{"x"});
    EXPECT_EQ(Messages(), (Strings{"Remove3 pla", "Remove2 0", "Remove2 1", "Done"}));
}

TEST_F(RunMatching, RunReadsPastLineBreaks) {
    EXPECT_EQ(Filter({"Played by", "<b>Pla", "yed<b> by", "x"}), Strings{"x"});
}

TEST_F(RunMatching, RunStopsAtTheFirstFragmentThatLeavesThePhrase) {
    // "playing" is not a beginning of "played by", so the first run ends there without removing
    // anything, and a new one starts at "Played".
    EXPECT_EQ(Filter({"Play", "ing", "Played", " by", "x"}), (Strings{"Play", "ing", "x"}));
}

TEST_F(RunMatching, RunNeverTakesInTheLastFragment) {
    // The phrase is complete only with the final fragment, so nothing is removed. A phrase split
    // over fragments needs another fragment after it to be found.
    EXPECT_EQ(Filter({"x", "Played", " by"}), (Strings{"x", "Played", " by"}));
}

TEST_F(RunMatching, RunReadsAcrossBlankFragmentsAndLogsItsTextOnce) {
    EXPECT_EQ(Filter({"Pla", "", "", "yed by", "x"}), Strings{"x"});
    EXPECT_EQ(Messages(),
              (Strings{"Remove3 pla", "Remove2 0", "Remove2 1", "Remove2 2", "Remove2 3", "Done"}));
}

// Tens of thousands of blank fragments after the start of a phrase: each run over them is read
// once, and the starts among them are not tried again.
TEST_F(RunMatching, LongStretchOfBlankFragmentsIsReadOnce) {
    Strings fragments = {"Pla"};
    // The blanks cycle through empty text, a space and a line break mark, so i = 0, 1, 2 gives "",
    // " ", "<b>".
    for (int i = 0; i < 30000; ++i)
        fragments.push_back(i % 3 == 0 ? "" : i % 3 == 1 ? " " : "<b>");
    fragments.push_back("x");
    // This makes the phrase occur as written in the text, yet the fragment itself stays because of
    // its extra character.
    fragments.push_back("Played by!");

    EXPECT_EQ(Filter(fragments), fragments);
    EXPECT_EQ(Messages(), (Strings{"Remove3 pla", "Remove3 ", "Remove3 p", "Done"}));
}

}  // namespace
