/*
 * Follows songs through the extraction job, from the MIDI files in the folder to the lyric files
 * in "hasil/". Most tests build a small song, set isRun or isExecAsliSemua, run the jobs to their
 * end and compare the written text, where each line is a time and a fragment. The others cover
 * which files are taken, what happens to broken or vanished ones, and the pause between files.
 */
#include <gtest/gtest.h>

#include "tests/tool/ToolFixture.h"

namespace {

using Extraction = ToolFixture;

// Eleven fragments are the fewest that get written. With ten the lyric file still appears, but
// empty.
TEST_F(Extraction, WritesElevenOrMoreFragmentsAndLeavesFewerEmpty) {
    struct Case {
        int fragments;
        std::size_t lines;
    };
    for (const Case c : {Case{10, 0}, Case{11, 11}, Case{30, 30}}) {
        SCOPED_TRACE(c.fragments);
        Put("song.mid", Song(Syllables(c.fragments)));
        helper.isRun = true;
        RunJobs();
        const std::string text = Get("hasil/song.txt");
        ASSERT_TRUE(Has("hasil/song.txt"));
        EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), c.lines);
        if (c.lines > 0) {
            // Tick zero is written as 11457, so 11937 stands for tick 480 and 12177 for tick 720.
            EXPECT_TRUE(text.starts_with("11937 la0\n12177 la1\n")) << text;
            EXPECT_TRUE(text.ends_with(" la" + std::to_string(c.fragments - 1) + "\n"));
        }
    }
}

TEST_F(Extraction, KeepsTheFirstEventOfEachTickAcrossTracksAndKinds) {
    SmfBuilder smf;
    smf.AddTrack().Text(0, "@KMIDI KARAOKE FILE").Text(0, "@TTitle").Text(100, "first").End();
    auto& words = smf.AddTrack();
    // A zero delta keeps "third" at tick 100, where "first" from the earlier track already holds
    // the place; both later ones are dropped. The next delta of 10 puts "w0" at tick 110, written
    // as 11567.
    words.Lyric(100, "second").Lyric(0, "third");
    for (int i = 0; i < 10; ++i)
        words.Lyric(10, "w" + std::to_string(i));
    words.Meta(10, 3, "track name").Meta(0, 2, "copyright").End();
    Put("same tick.kar", smf.Build());
    helper.isExecAsliSemua = true;
    RunJobs();
    const std::string text = Get("hasil/same tick.txt");
    EXPECT_TRUE(text.starts_with("11457 @KMIDI KARAOKE FILE\n11557 first\n11567 w0\n")) << text;
    EXPECT_EQ(text.find("second"), std::string::npos);
    EXPECT_EQ(text.find("track name"), std::string::npos);
    EXPECT_EQ(text.find("copyright"), std::string::npos);
    EXPECT_TRUE(log.lines.empty());
}

// Fragments sung later than a lyric time can say would be lines the app skips.
TEST_F(Extraction, LeavesOutEventsTooLateForALyricTime) {
    constexpr std::uint32_t kLongestDelta = 0x0FFFFFFF;
    // The fifteenth syllable falls at 15 * 268435455 + 11457 = 4026543282. The sixteenth would be
    // at 4294978737, above 4294967295, the most that 32 unsigned bits hold, so it and those after
    // it are left out.
    Put("long.mid", Song(Syllables(20), kLongestDelta, kLongestDelta));
    helper.isRun = true;
    RunJobs();
    const std::string text = Get("hasil/long.txt");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 15) << text;
    EXPECT_TRUE(text.ends_with("\n4026543282 la14\n")) << text;
}

TEST_F(Extraction, TurnsLineAndParagraphMarksAndLineFeedsIntoBreaks) {
    // With fewer than eleven words the file would be empty and there would be no marks to look
    // for.
    std::vector<std::string> words = Syllables(11);
    words[1] = "/Line";
    words[2] = "\\Verse";
    words[3] = "end\n";
    // Marks inside a syllable count as well, not just leading ones.
    words[4] = "a/b\\c";
    Put("marks.mid", Song(words));
    helper.isRun = true;
    RunJobs();
    const std::string text = Get("hasil/marks.txt");
    EXPECT_NE(text.find(" <b>Line\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" <b>Verse\n"), std::string::npos);
    EXPECT_NE(text.find(" end<b>\n"), std::string::npos);
    EXPECT_NE(text.find(" a<b>b<b>c\n"), std::string::npos);
}

TEST_F(Extraction, TakesOnlyMidAndKarWrittenInSmallLetters) {
    for (const std::string name : {"a.mid", "b.kar", "c.MID", "d.Kar", "e.midi", "f.txt"}) {
        Put(name, Song(Syllables(11)));
    }
    Put("sub/g.mid", Song(Syllables(11)));
    helper.isRun = true;
    RunJobs();
    EXPECT_TRUE(Has("hasil/a.txt"));
    EXPECT_TRUE(Has("hasil/b.txt"));
    for (const std::string name : {"c", "d", "e", "f", "g"})
        EXPECT_FALSE(Has("hasil/" + name + ".txt"));
    // Files that are not taken log no "Finish".
    EXPECT_EQ(Count("Finish"), 2);
}

TEST_F(Extraction, RejectedFileIsReportedAndTheFolderGoesOn) {
    Put("broken.mid", std::string("this is not a MIDI file"));
    Put("good.mid", Song(Syllables(12)));
    helper.isRun = true;
    RunJobs();
    EXPECT_EQ(Count("File midi error!!"), 1);
    // The rejected file also gets its "Finish", so the count is of files handled, not of files
    // written.
    EXPECT_EQ(Count("Finish"), 2);
    EXPECT_FALSE(Has("hasil/broken.txt"));
    EXPECT_TRUE(Has("hasil/good.txt"));
}

TEST_F(Extraction, FileGoneBeforeItsReadIsSkippedButStillCounted) {
    Put("gone.mid", Song(Syllables(12)));
    helper.isRun = true;
    loop.Tick(kFrame);  // the job starts and asks for the file
    std::filesystem::remove(PathOf("gone.mid"));
    RunJobs();
    EXPECT_FALSE(Has("hasil/gone.txt"));
    EXPECT_EQ(Count("Finish"), 1);
    // A file that has vanished is not treated as a broken one.
    EXPECT_EQ(Count("File midi error!!"), 0);
}

TEST_F(Extraction, ReplacesAnEarlierLyricFile) {
    Put("hasil/song.txt", std::string("stale content\n"));
    // Three syllables are too few to be written, so the old text must give way to an empty file
    // and not just stay.
    Put("song.mid", Song(Syllables(3)));
    helper.isRun = true;
    RunJobs();
    EXPECT_EQ(Get("hasil/song.txt"), "");
}

TEST_F(Extraction, WaitsATenthOfASecondAfterEveryFile) {
    // The text file is no song but still costs its pause, which makes 3 * 0.1 = 0.3 seconds.
    for (const std::string name : {"a.mid", "b.mid", "c.txt"})
        Put(name, Song(Syllables(1)));
    helper.isExecAsliSemua = true;
    RunJobs();
    // Three pauses, plus a frame for each MIDI file's read and the frame that noticed the flag.
    EXPECT_GE(loop.Now(), 0.3);
    EXPECT_LT(loop.Now(), 0.3 + 8 * kFrame);
}

}  // namespace
