/*
 * Exercises the JSON store of recordings through whole round trips: write or save a file, load it
 * in a new store, then compare the records and the names left on disk. Loading is asynchronous, so
 * a test must call InitSaveRecord and then tick the shared frame loop before looking at the list,
 * while SaveDataRecord gives its result at once. Much of the checking concerns data loss: a file
 * that can't be fully understood is moved aside before anything is written in its place, and
 * neither a failed write nor the teardown of an unloaded store may harm what is there.
 */
#include "recording/RecordingsStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/FileRequests.h"
#include "platform/FrameLoop.h"
#include "platform/headless/MemoryLog.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

namespace {
using recording::ItemRecord;
using recording::RecordingsStore;

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kStore = "DataListRecorder.json";
constexpr const char* kKept = "DataListRecorder.json.unreadable";

// The stamp goes into the take's file name only, and dateTime is the same for every record. The
// correction is left at its default, which the first save test expects to be 0.0.
std::shared_ptr<ItemRecord> Take(int index, const std::string& title, const std::string& stamp) {
    auto record = std::make_shared<ItemRecord>();
    record->index = index;
    record->title = title;
    record->artist = "Artist " + std::to_string(index);
    record->filePathRecorder = "Record_" + stamp + ".wav";
    record->fileMidi = "Midis/song" + std::to_string(index) + ".mid";
    record->volMidi = 1;
    record->volRecord = 1;
    record->dateTime = "2026/12/18 08:38:07";
    return record;
}

class RecordingsStoreTest : public ::testing::Test {
protected:
    // The store comes back unloaded, with its list empty, for tests that look at the time before
    // or during a load.
    std::unique_ptr<RecordingsStore> NewStore() {
        return std::make_unique<RecordingsStore>(folder.Path(), files, loop, log);
    }
    // A store whose load has run to its end; `loaded` tells whether its completion action ran.
    std::unique_ptr<RecordingsStore> LoadedStore(bool* loaded = nullptr) {
        auto store = NewStore();
        bool done = false;
        store->InitSaveRecord([&done] { done = true; });
        // Two ticks are enough for the loads in the tests that tick by hand; the third is slack.
        for (int frame = 0; frame < 3; ++frame)
            loop.Tick(kFrame);
        if (loaded != nullptr)
            *loaded = done;
        return store;
    }
    // Reads the file through a second store, so the result shows what is on disk and not what the
    // test's own store holds. Records are copied out as values because comparing the shared
    // pointers would compare addresses.
    std::vector<ItemRecord> Reloaded() {
        const auto store = LoadedStore();
        std::vector<ItemRecord> records;
        for (const auto& record : store->itemRecords)
            records.push_back(*record);
        return records;
    }

    void Write(const std::string& name, const std::string& content) const {
        std::ofstream(folder.Path() / name, std::ios::binary) << content;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(folder.Path() / name, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }
    bool Exists(const std::string& name) const {
        return std::filesystem::exists(folder.Path() / name);
    }

    TempFolder folder;
    platform::FrameLoop loop;
    // Must follow the loop it is built on.
    platform::FileRequests files{loop};
    platform::MemoryLog log;
};

TEST_F(RecordingsStoreTest, TheFirstSaveWritesOneCompactLineWithTheKeysInFieldOrder) {
    auto store = LoadedStore();
    store->itemRecords.push_back(Take(3, "Love \"Me\" Tender", "20261218_083807"));
    ASSERT_TRUE(store->SaveDataRecord());

    // The whole text is compared, so a change in key order, spacing or number form fails here.
    // Whole numbers keep a decimal part, as in 1.0, and quotes in a title are escaped.
    EXPECT_EQ(
        Read(kStore),
        R"({"Items":[{"index":3,"title":"Love \"Me\" Tender","artist":"Artist 3",)"
        R"("filePathRecorder":"Record_20261218_083807.wav","fileMidi":"Midis/song3.mid",)"
        R"("volMidi":1.0,"volRecord":1.0,"correction":0.0,"dateTime":"2026/12/18 08:38:07"}]})");

    // Settings moved on a slider are written in their shortest form, not as widened floats.
    store->itemRecords[0]->volMidi = 0.7f;
    store->itemRecords[0]->correction = -0.35f;
    ASSERT_TRUE(store->SaveDataRecord());
    // Widened to double, 0.7f would print as about 0.699999988 and -0.35f as about -0.349999994.
    EXPECT_NE(Read(kStore).find(R"("volMidi":0.7,"volRecord":1.0,"correction":-0.35,)"),
              std::string::npos)
        << Read(kStore);
}

TEST_F(RecordingsStoreTest, ASavedListReadsBackTheSameRecordsInTheSameOrder) {
    auto store = LoadedStore();
    // The indexes 1, 7, 2 are out of order on purpose: the list's order is its position in the
    // file, and sorting by index would fail the comparison.
    store->itemRecords = {Take(1, "Ça plane pour moi", "20261218_083807"),
                          Take(7, "日本語の歌", "20261219_101500"),
                          Take(2, "Tab\tand \\ backslash", "20261220_120000")};
    store->itemRecords[1]->volRecord = 0.25f;
    store->itemRecords[2]->correction = 1.5f;
    ASSERT_TRUE(store->SaveDataRecord());
    std::vector<ItemRecord> saved;
    for (const auto& record : store->itemRecords)
        saved.push_back(*record);

    EXPECT_EQ(Reloaded(), saved);
}

TEST_F(RecordingsStoreTest, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    auto store = LoadedStore();
    // 0xE9 opens a three-byte sequence in UTF-8, but the string ends there, so the byte can't be
    // decoded.
    store->itemRecords.push_back(Take(1, "Caf\xE9", "20261218_083807"));
    ASSERT_TRUE(store->SaveDataRecord());

    ASSERT_EQ(Reloaded().size(), 1u);
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character, so the one bad byte became
    // one character and the text before it survived.
    EXPECT_EQ(Reloaded()[0].title, "Caf\xEF\xBF\xBD");
}

// Each of these is an empty store: the list is empty, the completion action runs, and nothing is
// kept aside.
TEST_F(RecordingsStoreTest, AMissingBlankOrEmptyStoreLoadsAsAnEmptyList) {
    // The null entry stands for a missing file, and the last entry puts a UTF-8 byte order mark
    // before valid JSON.
    for (const char* content : {static_cast<const char*>(nullptr), "", " \r\n\t ",
                                R"({"Items":[]})", "\xEF\xBB\xBF{\"Items\":[]}"}) {
        // A std::string must not be built from a null pointer, so the missing file gets a label of
        // its own.
        const std::string shown = content == nullptr ? "no file" : content;
        std::filesystem::remove(folder.Path() / kStore);
        if (content != nullptr)
            Write(kStore, content);
        bool loaded = false;
        auto store = LoadedStore(&loaded);

        EXPECT_TRUE(loaded) << shown;
        EXPECT_TRUE(store->itemRecords.empty()) << shown;
        EXPECT_FALSE(Exists(kKept)) << shown;
        // The next save of the empty list leaves no file behind.
        EXPECT_TRUE(store->SaveDataRecord()) << shown;
        EXPECT_FALSE(Exists(kStore)) << shown;
    }
}

// Text that is no store object is kept aside whole, so that the next save cannot destroy it, and
// the load ends with an empty list, so that what waits for it (the recordings list) goes on.
TEST_F(RecordingsStoreTest, AnUnreadableStoreIsKeptAsideAndTheLoadEndsEmpty) {
    // Balanced brackets, so this is well-formed JSON, but 101 levels deep: the outer object and
    // 100 arrays.
    const std::string deep = "{\"Items\":" + std::string(100, '[') + std::string(100, ']') + "}";
    // In order: text cut short, an array and a string in place of the object, no "Items" key,
    // "Items" of the wrong type, the deep nesting, and a byte that UTF-8 never uses.
    for (const std::string& content : std::vector<std::string>{
             std::string(R"({"Items":[{"index":1)"), std::string("[1,2]"), std::string("\"text\""),
             std::string(R"({"Records":[]})"), std::string(R"({"Items":{}})"), deep,
             std::string("{\"Items\":[{\"title\":\"\xFF\"}]}")}) {
        // A new folder for each text keeps the set-aside name free; a copy left by the round
        // before would already occupy it.
        TempFolder fresh;
        std::ofstream(fresh.Path() / kStore, std::ios::binary) << content;
        auto store = std::make_unique<RecordingsStore>(fresh.Path(), files, loop, log);
        bool loaded = false;
        store->InitSaveRecord([&loaded] { loaded = true; });
        loop.Tick(kFrame);
        loop.Tick(kFrame);

        EXPECT_TRUE(loaded) << content;
        EXPECT_TRUE(store->itemRecords.empty()) << content;
        std::ifstream kept(fresh.Path() / kKept, std::ios::binary);
        // The empty braces make the end-of-stream iterator, so the file is compared whole, byte
        // for byte.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), content);
        EXPECT_FALSE(std::filesystem::exists(fresh.Path() / kStore)) << content;
        EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "unreadable")) << content;

        // Once the bad file is out of the way, saving works again under the usual name.
        store->itemRecords.push_back(Take(1, "Next take", "20261218_083807"));
        EXPECT_TRUE(store->SaveDataRecord()) << content;
        EXPECT_TRUE(std::filesystem::exists(fresh.Path() / kStore)) << content;
    }
}

TEST_F(RecordingsStoreTest, AStoreThatIsNoPlainFileIsNotReadAndTheLoadEnds) {
    // Opening a FIFO for reading normally blocks until someone opens it for writing. Nobody does
    // here, so a store that opened it that way would hang instead of finishing its load.
    ASSERT_EQ(::mkfifo((folder.Path() / kStore).c_str(), 0600), 0);
    bool loaded = false;
    auto store = LoadedStore(&loaded);

    EXPECT_TRUE(loaded);
    EXPECT_TRUE(store->itemRecords.empty());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "not a plain file"));
}

TEST_F(RecordingsStoreTest, AStoreFileBeyondTheBoundIsKeptAsideUnread) {
    // One byte past the limit. Spaces alone would count as a blank store and leave nothing aside,
    // so it's the size that decides here.
    Write(kStore, std::string(RecordingsStore::kMaxFileBytes + 1, ' '));
    bool loaded = false;
    auto store = LoadedStore(&loaded);

    EXPECT_TRUE(loaded);
    EXPECT_FALSE(Exists(kStore));
    EXPECT_EQ(std::filesystem::file_size(folder.Path() / kKept),
              RecordingsStore::kMaxFileBytes + 1);
}

// A record that cannot be taken is left out with a warning naming it; the others load in their
// order, the file as it was is kept aside, and the store is written again without the record.
TEST_F(RecordingsStoreTest, ARecordThatCannotBeTakenIsLeftOutAndTheFileKeptAside) {
    const std::string good1 = R"({"title":"First","filePathRecorder":"Record_1.wav"})";
    const std::string good2 = R"({"title":"Last","filePathRecorder":"Record_2.wav"})";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"filePathRecorder":"../Record_1.wav"})", "take file name"},
        {R"({"filePathRecorder":".."})", "take file name"},
        {R"({"filePathRecorder":"sub/Record_1.wav"})", "take file name"},
        {R"({"filePathRecorder":"/etc/passwd"})", "take file name"},
        {R"({"filePathRecorder":"sub\\Record_1.wav"})", "take file name"},
        {R"({"filePathRecorder":"Record_1.wav\u0000.txt"})", R"("Record_1.wav\u0000.txt" is not)"},
        {R"({"title":"no take file"})", "take file name"},
        {R"({"filePathRecorder":"R.wav","index":"3"})", "\"index\""},
        {R"({"filePathRecorder":"R.wav","index":3.5})", "\"index\""},
        {R"({"filePathRecorder":"R.wav","index":4294967296})", "\"index\""},
        {R"({"filePathRecorder":"R.wav","index":-2147483649})", "\"index\""},
        {R"({"filePathRecorder":"R.wav","volMidi":"1"})", "\"volMidi\""},
        {R"({"filePathRecorder":"R.wav","volRecord":null})", "\"volRecord\""},
        {R"({"filePathRecorder":"R.wav","correction":1e300})", "\"correction\""},
        {R"({"filePathRecorder":"R.wav","title":7})", "\"title\""},
        {R"([1,2])", "not a JSON object"},
    };
    for (const auto& [bad, fault] : cases) {
        const std::string content = "{\"Items\":[" + good1 + "," + bad + "," + good2 + "]}";
        // Frees the set-aside name, so that the copy read below comes from this round.
        std::filesystem::remove(folder.Path() / kKept);
        Write(kStore, content);
        // Warnings from an earlier case could otherwise satisfy the checks of this one.
        log.lines.clear();
        bool loaded = false;
        auto store = LoadedStore(&loaded);

        EXPECT_TRUE(loaded) << bad;
        ASSERT_EQ(store->itemRecords.size(), 2u) << bad;
        EXPECT_EQ(store->itemRecords[0]->title, "First") << bad;
        EXPECT_EQ(store->itemRecords[1]->title, "Last") << bad;
        // The warning counts from 1, so the bad record between the two good ones is number 2.
        EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "record 2: ")) << bad;
        EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, fault)) << bad;
        EXPECT_EQ(Read(kKept), content) << bad;
        // The first store is still alive and hasn't saved at teardown, so finding two records here
        // shows that the load itself wrote the file again.
        EXPECT_EQ(Reloaded().size(), 2u) << bad;
    }
}

TEST_F(RecordingsStoreTest, MissingKeysKeepTheirDefaultsAndAnyNumberIsTaken) {
    // The unknown key "extra" is skipped with all its nesting, 1 and -2 are taken for float
    // fields, and 5e-1 reads as 0.5. Title, artist and fileMidi are absent and keep the defaults
    // of a new ItemRecord.
    Write(kStore, R"({"Items":[{"dateTime":"2026/12/18 08:38:07","extra":[1,{"a":2}],)"
                  R"("filePathRecorder":"Record_1.wav","volMidi":1,"volRecord":5e-1,)"
                  R"("correction":-2,"index":-4}]})");
    auto store = LoadedStore();

    ASSERT_EQ(store->itemRecords.size(), 1u);
    ItemRecord expected;
    expected.index = -4;
    expected.filePathRecorder = "Record_1.wav";
    expected.volMidi = 1;
    expected.volRecord = 0.5f;
    expected.correction = -2;
    expected.dateTime = "2026/12/18 08:38:07";
    EXPECT_EQ(*store->itemRecords[0], expected);
    // Missing or unknown keys lose no record, so there is no reason to keep a copy.
    EXPECT_FALSE(Exists(kKept));
}

TEST_F(RecordingsStoreTest, TheFileIsReadOncePerRunAndNotBeforeALaterFrame) {
    auto first = NewStore();
    // An explicit save works on a store that was never loaded; only the save at teardown depends
    // on the load.
    first->itemRecords.push_back(Take(1, "Saved", "20261218_083807"));
    ASSERT_TRUE(first->SaveDataRecord());
    first.reset();

    auto store = NewStore();
    bool firstDone = false;
    store->InitSaveRecord([&] { firstDone = true; });
    // A call while the load is in flight runs its action at once, on the list as it is.
    std::size_t seenWhileLoading = 99;
    // The starting value 99 tells an action that never ran from one that ran and saw an empty
    // list.
    store->InitSaveRecord([&] { seenWhileLoading = store->itemRecords.size(); });
    EXPECT_EQ(seenWhileLoading, 0u);
    EXPECT_FALSE(firstDone);

    loop.Tick(kFrame);
    loop.Tick(kFrame);
    EXPECT_TRUE(firstDone);
    ASSERT_EQ(store->itemRecords.size(), 1u);

    // A file changed on disk is not read again.
    Write(kStore, R"({"Items":[]})");
    bool laterDone = false;
    store->InitSaveRecord([&] { laterDone = true; });
    EXPECT_TRUE(laterDone);
    // Gives a second read, had one been started, a frame in which to replace the list.
    loop.Tick(kFrame);
    EXPECT_EQ(store->itemRecords.size(), 1u);
}

TEST_F(RecordingsStoreTest, EditsKeepPositionsDeletionsMoveLaterRecordsUpAndTheLastRemovesTheFile) {
    auto store = LoadedStore();
    store->itemRecords = {Take(1, "A", "1"), Take(2, "B", "2"), Take(3, "C", "3")};
    ASSERT_TRUE(store->SaveDataRecord());

    // A changed copy takes the old record's slot, so the edit must reach the file through the
    // list's pointer and not through the old object.
    auto edited = std::make_shared<ItemRecord>(*store->itemRecords[1]);
    edited->volMidi = 0.5f;
    store->itemRecords[1] = edited;
    ASSERT_TRUE(store->SaveDataRecord());
    auto records = Reloaded();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].title, "A");
    EXPECT_EQ(records[1].title, "B");
    EXPECT_EQ(records[1].volMidi, 0.5f);
    EXPECT_EQ(records[2].title, "C");

    store->itemRecords.erase(store->itemRecords.begin());
    ASSERT_TRUE(store->SaveDataRecord());
    records = Reloaded();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].title, "B");
    EXPECT_EQ(records[1].title, "C");

    store->itemRecords.clear();
    ASSERT_TRUE(store->SaveDataRecord());
    // Saving an empty list deletes the file, and no temporary or set-aside file may remain either.
    EXPECT_TRUE(NamesIn(folder.Path()).empty());
}

TEST_F(RecordingsStoreTest, TeardownSavesChangesButNeverAListThatWasNotLoaded) {
    auto store = LoadedStore();
    store->itemRecords = {Take(1, "A", "1")};
    ASSERT_TRUE(store->SaveDataRecord());
    // Settings changed in the review panel and closed without saving.
    store->itemRecords[0]->volRecord = 0.25f;
    // Destroying the store is the only save between the change and the reload.
    store.reset();
    ASSERT_EQ(Reloaded().size(), 1u);
    EXPECT_EQ(Reloaded()[0].volRecord, 0.25f);

    const std::string stored = Read(kStore);
    // Never loaded, so its list is empty. Saving that would delete the file, since an empty list
    // leaves none.
    NewStore().reset();
    EXPECT_EQ(Read(kStore), stored);

    auto loading = NewStore();
    loading->InitSaveRecord();
    // No tick comes between the start of the load and the destruction, so the list is still empty
    // though the load was asked for.
    loading.reset();
    EXPECT_EQ(Read(kStore), stored);
}

TEST_F(RecordingsStoreTest, AnUnreadableFileThatCannotBeMovedAsideIsNeverReplaced) {
    Write(kStore, "not a store");
    Write(kKept, "older copy");
    // With the plain name and the suffixes .2 to .100 taken, 100 names in all are occupied and the
    // store gives up on moving the file.
    for (int copy = 2; copy <= 100; ++copy)
        Write(std::string(kKept) + "." + std::to_string(copy), "older copy");
    auto store = LoadedStore();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "cannot be moved aside"));

    store->itemRecords.push_back(Take(1, "A", "1"));
    // Both kinds of save must be refused: one with records would overwrite the file, and an empty
    // one would delete it. The teardown below is held to the same rule.
    EXPECT_FALSE(store->SaveDataRecord());
    store->itemRecords.clear();
    EXPECT_FALSE(store->SaveDataRecord());
    store.reset();
    EXPECT_EQ(Read(kStore), "not a store");
}

TEST_F(RecordingsStoreTest, AFailedWriteIsReportedAndLeavesTheOldFile) {
    auto store = LoadedStore();
    store->itemRecords = {Take(1, "A", "1")};
    ASSERT_TRUE(store->SaveDataRecord());
    const std::string stored = Read(kStore);

    store->itemRecords.push_back(Take(2, "B", "2"));
    {
        // The disk takes fewer bytes than the new content holds.
        const FileSizeLimit full(stored.size());
        // Two records need more bytes than the one-record file, whose size is the limit, so the
        // write can't complete.
        EXPECT_FALSE(store->SaveDataRecord());
    }
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Cannot write"));
    EXPECT_EQ(Read(kStore), stored);
    // The partly written content must not stay behind under another name.
    EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{kStore});
}

}  // namespace
