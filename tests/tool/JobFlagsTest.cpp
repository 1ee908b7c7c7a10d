/*
 * These tests cover how the tool's boolean flags turn into jobs: a flag is picked up and cleared
 * by the next frame, and the job then runs over later frames until IsBusy turns false. They also
 * cover jobs overlapping, failing and being cut off when their tool is destroyed.
 */
#include <gtest/gtest.h>

#include "tests/tool/ToolFixture.h"

namespace {
using tool::CreditLists;
using tool::MidiHelper;

using JobFlags = ToolFixture;

TEST_F(JobFlags, FlagIsNoticedAndClearedInTheNextFrame) {
    Put("song.mid", Song(Syllables(11)));
    helper.isRun = true;
    EXPECT_FALSE(helper.IsBusy());
    loop.Tick(kFrame);
    EXPECT_FALSE(helper.isRun);
    EXPECT_TRUE(helper.IsBusy());
    RunJobs();
    EXPECT_TRUE(Has("hasil/song.txt"));
}

TEST_F(JobFlags, JobsOfOneFrameRunSideBySideOnTheFolderAsItWas) {
    Put("song.mid", Song(Syllables(11)));
    Put("song.mid.bytes", std::string("x"));
    helper.isRun = true;
    helper.isEncrypt = true;
    helper.isGenerateList = true;
    helper.isRunFilterLirik = true;
    loop.Tick(kFrame);
    EXPECT_FALSE(helper.isRun || helper.isEncrypt || helper.isGenerateList ||
                 helper.isRunFilterLirik);
    RunJobs();
    EXPECT_TRUE(Has("hasil/song.txt"));
    EXPECT_TRUE(Has("hasilencrypt/song.mid"));
    EXPECT_EQ(Get("hasil/ListData.txt"), "name,artist,filemidi,urlmidi\nsong,,song.mid.bytes,\n");
    // The filter saw no lyric file: the extraction wrote its file after the filter listed.
    EXPECT_FALSE(Has("tes"));
    // "Done" comes from the filter and "Finish" from the extraction; the other two jobs log
    // nothing here.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Done", "Finish"}));
}

TEST_F(JobFlags, FlagSetAgainWhileItsJobRunsStartsASecondJob) {
    Put("a.txt", std::string("12000 la\n"));
    helper.isRunFilterLirik = true;
    loop.Tick(kFrame);
    // The tick above cleared the flag and started the first job, so this is a new request that the
    // first tick of RunJobs picks up.
    helper.isRunFilterLirik = true;
    RunJobs();
    EXPECT_EQ(Count("Done"), 2);
}

TEST_F(JobFlags, FirstToolObjectStaysRegistered) {
    EXPECT_EQ(MidiHelper::instance, &helper);
    {
        MidiHelper second(loop, files, log, CreditLists::BuiltIn());
        EXPECT_EQ(MidiHelper::instance, &helper);
    }
    EXPECT_EQ(MidiHelper::instance, &helper);
}

TEST_F(JobFlags, WriteFailureEndsTheJobWithAnError) {
    Put("song.mid", Song(Syllables(11)));
    // A plain file named "hasil" keeps the output folder from being created.
    Put("hasil", std::string("a file where the output folder belongs"));
    helper.isRun = true;
    bool failed = false;
    // The error comes out of Tick, so RunJobs cannot be used. The loop goes on ticking after the
    // throw to show that the job has really ended.
    for (int frame = 0; frame < 100; ++frame) {
        try {
            loop.Tick(kFrame);
        } catch (const std::exception&) {
            failed = true;
        }
    }
    EXPECT_TRUE(failed);
    EXPECT_FALSE(helper.IsBusy());
    EXPECT_EQ(Count("Finish"), 0);
}

TEST_F(JobFlags, ToolGoingAwayEndsItsJobs) {
    Put("song.mid", Song(Syllables(11)));
    auto second = std::make_unique<MidiHelper>(loop, files, log, CreditLists::BuiltIn());
    second->pathMidi = helper.pathMidi;
    second->isRun = true;
    loop.Tick(kFrame);
    EXPECT_TRUE(second->IsBusy());
    second.reset();
    // The frame loop outlives the tool, so these frames would finish the extraction if its job
    // were still alive.
    for (int frame = 0; frame < 30; ++frame)
        loop.Tick(kFrame);
    EXPECT_FALSE(Has("hasil/song.txt"));
}

}  // namespace
