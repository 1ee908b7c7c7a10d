/*
 * Exercises the storage classes on real files in temporary folders: resources looked up by name,
 * settings kept as JSON, files replaced atomically or in batches, and reads that complete on the
 * frame loop. A test typically lays out files with WriteFile, acts through the class under test,
 * then compares what ReadFile returns. Listing the folder with NamesIn shows that no temporary
 * file stayed behind. The settings tests open a second store on the same file, so that they see
 * what reached the disk and not what the first store held in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "platform/FileRequests.h"
#include "platform/WavWriter.h"
#include "platform/headless/MemoryLog.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/FileBatch.h"
#include "platform/storage/FileKeyValueStore.h"
#include "platform/storage/FolderResourceStore.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

namespace platform {
namespace {

// Makes missing parent folders and replaces earlier content. The stream is a temporary that closes
// at the end of its statement, so the content can be read back as soon as this returns.
void WriteFile(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// A file that cannot be opened reads as an empty string, just like an empty file; whether a file
// exists is checked with NamesIn.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FolderResourceStoreTest, ResolvesExactNamesThenTheKindsOwnExtension) {
    TempFolder folder;
    WriteFile(folder.Path() / "list_data.txt", "catalogue");
    WriteFile(folder.Path() / "Midis/Song.mid.bytes", "song");
    WriteFile(folder.Path() / "Midis/Song.bytes.txt", "lyrics");
    WriteFile(folder.Path() / "Midis/Exact", "exact");
    FolderResourceStore store(folder.Path());

    EXPECT_EQ(store.LoadText("list_data"), "catalogue");
    // No file has this exact name, so the text extension is added and "Midis/Song.bytes.txt" is
    // found. In the same way "Midis/Song.mid" read as bytes finds "Midis/Song.mid.bytes".
    EXPECT_EQ(store.LoadText("Midis/Song.bytes"), "lyrics");
    EXPECT_EQ(store.LoadText("Midis/Exact"), "exact");
    auto bytes = store.LoadBytes("Midis/Song.mid");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "song");
    // Only the extension of the kind asked for is tried: list_data.txt exists, but it does not
    // answer a request for bytes.
    EXPECT_FALSE(store.LoadBytes("list_data"));
    EXPECT_FALSE(store.LoadText("Midis/Missing"));
    EXPECT_FALSE(store.LoadText("Midis"));  // a folder is no resource
}

TEST(FolderResourceStoreTest, NamesReachingOutsideTheFolderNameNothing) {
    TempFolder folder;
    WriteFile(folder.Path() / "inside/secret.txt", "x");
    WriteFile(folder.Path() / "outside.txt", "outside");
    FolderResourceStore store(folder.Path() / "inside");
    // With ".txt" added, the first two names lead by their ".." parts to outside.txt, which
    // exists, so plain joining of paths would be caught. An absolute name would replace the root
    // when joined, and the empty one names the root itself.
    for (const char* name : {"../outside", "inside/../../outside", "/etc/hostname", ""}) {
        EXPECT_FALSE(store.LoadText(name)) << name;
    }
}

TEST(FolderResourceStoreTest, NameWithANulByteNamesNothing) {
    using namespace std::string_view_literals;
    TempFolder folder;
    WriteFile(folder.Path() / "list_data.txt", "catalogue");
    WriteFile(folder.Path() / "Midis/Song.mid.bytes", "song");
    FolderResourceStore store(folder.Path());

    // The sv literals keep the NUL and what follows it. A C file call would stop at the NUL and
    // open list_data.txt, a file that is there, so the name has to be refused before it gets that
    // far.
    EXPECT_FALSE(store.LoadText("list_data.txt\0.png"sv));
    EXPECT_FALSE(store.LoadText("list_data\0"sv));
    EXPECT_FALSE(store.LoadBytes("Midis/Song.mid.bytes\0x"sv));
}

TEST(FileKeyValueStoreTest, ValuesDefaultToZeroAndSurviveARestart) {
    TempFolder folder;
    MemoryLog log;
    const auto file = folder.Path() / "prefs/settings.json";
    {
        FileKeyValueStore store(file, log);
        // Neither the file nor its folder exists yet: reading gives 0, and the folder is made by
        // the time a value is saved.
        EXPECT_EQ(store.GetInt("ShowTutorListSong"), 0);
        store.SetInt("ShowTutorListSong", 1);
        store.SetInt("CountAppOpen", -7);
    }
    // A new store has only the file to read from, so these values prove that the writes reached
    // it.
    FileKeyValueStore again(file, log);
    EXPECT_EQ(again.GetInt("ShowTutorListSong"), 1);
    EXPECT_EQ(again.GetInt("CountAppOpen"), -7);
    EXPECT_EQ(NamesIn(file.parent_path()), std::set<std::string>{"settings.json"});
}

// A setting written by hand in the file, text or any other kind, outlasts the app's own writes;
// only a text value reads as text.
TEST(FileKeyValueStoreTest, ValuesThatAreNoIntegersAreKeptAndTextReadsAsText) {
    TempFolder folder;
    MemoryLog log;
    const auto file = folder.Path() / "preferences.json";
    WriteFile(file,
              R"({"Address": "https://example.org/p", "Level": 3, "List": [1, "a"], "Half": 0.5})");
    {
        FileKeyValueStore store(file, log);
        store.SetInt("CountAppOpen", 1);
        store.SetInt("Half", 2);  // an integer write replaces the value of another kind
    }
    FileKeyValueStore again(file, log);
    EXPECT_EQ(again.GetText("Address", "none"), "https://example.org/p");
    // A number, a list, a replaced value and a missing key all give the caller's fallback; none is
    // turned into text.
    for (const char* notText : {"Level", "List", "Half", "Missing"})
        EXPECT_EQ(again.GetText(notText, "none"), "none") << notText;
    EXPECT_EQ(again.GetInt("Half"), 2);
    EXPECT_EQ(again.GetInt("Level"), 3);
    // The list is looked for in the raw file, as the test reads it through no getter. The match
    // depends on the writer putting one space after the colon.
    EXPECT_NE(ReadFile(file).find(R"("List": [)"), std::string::npos);
}

TEST(FileKeyValueStoreTest, ACorruptFileIsReportedAndReplacedOnTheNextWrite) {
    TempFolder folder;
    MemoryLog log;
    const auto file = folder.Path() / "settings.json";
    WriteFile(file, "{\"Level\": 3, broken");
    FileKeyValueStore store(file, log);
    // "Level": 3 stands before the broken part, yet it reads as 0: nothing is taken from a file
    // that does not parse as a whole.
    EXPECT_EQ(store.GetInt("Level"), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "settings not read"));
    store.SetInt("Level", 2);
    EXPECT_EQ(FileKeyValueStore(file, log).GetInt("Level"), 2);
}

// The keys of an unreadable file stay in a kept copy; a later unreadable file, here one nested
// too deep to copy safely, is kept beside it.
TEST(FileKeyValueStoreTest, UnreadableFilesAreKeptAsideAndNoneReplacesAnother) {
    TempFolder folder;
    MemoryLog log;
    const auto file = folder.Path() / "preferences.json";
    const std::string broken = "{\"CountAppOpen\": 12, \"Level\": 3,";
    // Every bracket is closed, so this is well-formed JSON and only its depth of 40000 can be the
    // reason to refuse it.
    const std::string deep = std::string(40000, '[') + std::string(40000, ']');
    // Each pass overwrites the good file saved by the pass before. The order fixes the names
    // checked below: the broken text is kept first as ".unreadable", the deep one then as
    // ".unreadable.2".
    for (const std::string& content : {broken, deep}) {
        WriteFile(file, content);
        FileKeyValueStore store(file, log);
        EXPECT_EQ(store.GetInt("Level"), 0);
        store.SetInt("Level", 2);
        EXPECT_EQ(FileKeyValueStore(file, log).GetInt("Level"), 2);
    }
    EXPECT_EQ(ReadFile(folder.Path() / "preferences.json.unreadable"), broken);
    EXPECT_EQ(ReadFile(folder.Path() / "preferences.json.unreadable.2"), deep);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "kept as"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "nests deeper"));
}

TEST(AtomicFileTest, TheNewContentTakesTheNameWholeOnlyAtCommit) {
    TempFolder folder;
    const auto path = folder.Path() / "saveEX.json";
    WriteFile(path, "old");
    {
        AtomicFile file(path);
        ASSERT_TRUE(file.Write("nEW ")) << file.Error();
        ASSERT_TRUE(file.Write("content")) << file.Error();
        // Overwrites one byte already written and leaves the rest: "nEW content" becomes "NEW
        // content".
        ASSERT_TRUE(file.WriteAt(0, "N")) << file.Error();
        EXPECT_EQ(ReadFile(path), "old");
        ASSERT_TRUE(file.Commit()) << file.Error();
        EXPECT_EQ(ReadFile(path), "NEW content");
        // A committed file takes no more writes, so nothing can be added under the final name.
        EXPECT_FALSE(file.Write("more"));
    }
    {
        // Destroyed without Commit, it drops its half-written content; the listing below shows no
        // temporary file left.
        AtomicFile abandoned(path);
        ASSERT_TRUE(abandoned.Write("half")) << abandoned.Error();
    }
    EXPECT_EQ(ReadFile(path), "NEW content");
    EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"saveEX.json"});
}

// Creating, writing and renaming each fail here for root as for anyone; the failure is told,
// naming the file, and the folder holds what it held.
TEST(AtomicFileTest, AFailureAtAnyStepKeepsTheOldFileAndLeavesNothingBeside) {
    struct Case {
        const char* name;
        std::string file;  // in the folder, which holds "old.txt" and "plain"
        // In bytes; 0 sets no limit.
        std::size_t sizeLimit;
    };
    // One case for each step: the parent "plain" is a file, so nothing can be created in it; the
    // limit stops the write after 100 of 1000 bytes; and a file cannot be renamed over the folder
    // "taken".
    const std::vector<Case> cases = {
        {"folder that is a plain file", "plain/new.txt", 0},
        {"disk full part-way", "old.txt", 100},
        {"name held by a folder", "taken", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        WriteFile(folder.Path() / "old.txt", "old");
        WriteFile(folder.Path() / "plain", "plain");
        WriteFile(folder.Path() / "taken/inside", "inside");
        const std::string content(1000, 'x');
        std::string error;
        {
            // The limit object ends with this block, before the checks and before the next case
            // writes its files.
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit > 0)
                limit.emplace(c.sizeLimit);
            EXPECT_FALSE(WriteFileAtomically(folder.Path() / c.file, content, error));
        }
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        // The same three names as at the start: neither the new file nor a temporary one was left.
        EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"old.txt", "plain", "taken"}));
        EXPECT_EQ(ReadFile(folder.Path() / "old.txt"), "old");
        EXPECT_EQ(NamesIn(folder.Path() / "taken"), std::set<std::string>{"inside"});
    }
}

// A link planted where a temporary file was once made, or at the file's own name, is never
// written through: the files the links point to keep their content, and the file written is a
// plain file of its own.
TEST(AtomicFileTest, NoWriterWritesThroughALinkInTheFolder) {
    // Gives the three writers one form, a path and an error text in and success out, so that one
    // body checks them all.
    struct Case {
        const char* name;
        std::function<bool(const std::filesystem::path&, std::string&)> write;
    };
    // Captured by reference in the second case, so it must be declared before the cases and
    // outlive them.
    FileBatch batch;
    const std::vector<Case> cases = {
        {"atomic write",
         [](const auto& path, auto& error) { return WriteFileAtomically(path, "new", error); }},
        {"batch",
         [&batch](const auto& path, auto& error) {
             return batch.Write(path, "new", error) && batch.Sync(error);
         }},
        {"WAV file",
         [](const auto& path, auto& error) {
             return WavWriter::WriteFile(path, std::vector<float>(10, 0.5f), 8000, 1, error);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder outside;
        TempFolder data;
        const auto path = data.Path() / "tempRecorderFile.wav";
        // Plants three links, at the file's own name and at that name with ".tmp" and ".part",
        // each to its own file in the other folder.
        for (const char* suffix : {"", ".tmp", ".part"}) {
            WriteFile(outside.Path() / (std::string("target") + suffix), "outside");
            std::filesystem::create_symlink(outside.Path() / (std::string("target") + suffix),
                                            path.string() + suffix);
        }
        std::string error;
        ASSERT_TRUE(c.write(path, error)) << error;
        for (const char* suffix : {"", ".tmp", ".part"})
            EXPECT_EQ(ReadFile(outside.Path() / (std::string("target") + suffix)), "outside");
        // The link at the file's own name was replaced by a plain file, not followed.
        EXPECT_FALSE(std::filesystem::is_symlink(path));
        EXPECT_NE(ReadFile(path), "outside");
        // The ".tmp" link is still a link, so the writer neither wrote through it nor used its
        // name for its own temporary file.
        EXPECT_TRUE(std::filesystem::is_symlink(path.string() + ".tmp"));
        EXPECT_EQ(NamesIn(data.Path()),
                  (std::set<std::string>{"tempRecorderFile.wav", "tempRecorderFile.wav.tmp",
                                         "tempRecorderFile.wav.part"}));
    }
}

TEST(FileBatchTest, ReplacesFilesWholeAndSyncsThemTogether) {
    TempFolder folder;
    WriteFile(folder.Path() / "a/one.txt", "old");
    // Made in advance because Write makes no folders, as the failing write into "missing" at the
    // end shows.
    std::filesystem::create_directories(folder.Path() / "b");
    FileBatch batch;
    std::string error;

    ASSERT_TRUE(batch.Write(folder.Path() / "a/one.txt", "new", error)) << error;
    ASSERT_TRUE(batch.Write(folder.Path() / "b/two.txt", "two", error)) << error;
    // Write alone leaves the files pending; one Sync settles both, although they lie in two
    // folders.
    EXPECT_TRUE(batch.HasUnsynced());
    EXPECT_TRUE(batch.Sync(error)) << error;

    EXPECT_FALSE(batch.HasUnsynced());
    EXPECT_EQ(ReadFile(folder.Path() / "a/one.txt"), "new");
    EXPECT_EQ(ReadFile(folder.Path() / "b/two.txt"), "two");
    EXPECT_EQ(NamesIn(folder.Path() / "a"), std::set<std::string>{"one.txt"});
    EXPECT_FALSE(batch.Write(folder.Path() / "missing/three.txt", "x", error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

TEST(FileRequestsTest, AReadCompletesOnTheNextFrame) {
    TempFolder folder;
    WriteFile(folder.Path() / "take.txt", "hello");
    FrameLoop loop;
    FileRequests requests(loop);
    auto found = requests.Read(folder.Path() / "take.txt");
    auto missing = requests.Read(folder.Path() / "none.txt");
    // Even a small file that is there is not done at once: a request changes state in Tick, so
    // callers can rely on it staying open until the next frame.
    EXPECT_FALSE(found->IsDone());
    loop.Tick(1.0 / 60);
    ASSERT_TRUE(found->IsDone());
    EXPECT_TRUE(found->Succeeded());
    EXPECT_EQ(found->Text(), "hello");
    // Done and succeeded are separate: a failed read also ends, with an error that names the file,
    // so waiting on IsDone does not hang.
    EXPECT_TRUE(missing->IsDone());
    EXPECT_FALSE(missing->Succeeded());
    EXPECT_NE(missing->Error().find("none.txt"), std::string::npos);
}

// A pipe would hold the read, and the frame loop with it, until something writes to it.
TEST(FileRequestsTest, WhatIsNoPlainFileIsRefusedUnread) {
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "folder");
    // Opening a pipe for reading normally blocks until a writer opens it, and none ever does here;
    // a read that tried would hang in this test.
    ASSERT_EQ(::mkfifo((folder.Path() / "pipe").c_str(), 0600), 0);
    FrameLoop loop;
    FileRequests requests(loop);
    auto inFolder = requests.Read(folder.Path() / "folder");
    auto inPipe = requests.Read(folder.Path() / "pipe");
    loop.Tick(1.0 / 60);
    // A refusal ends the request on the same frame as a read would, and each error says what was
    // found instead of a plain file.
    ASSERT_TRUE(inFolder->IsDone());
    EXPECT_NE(inFolder->Error().find("is a folder"), std::string::npos);
    ASSERT_TRUE(inPipe->IsDone());
    EXPECT_NE(inPipe->Error().find("not a plain file"), std::string::npos);
}

}  // namespace
}  // namespace platform
