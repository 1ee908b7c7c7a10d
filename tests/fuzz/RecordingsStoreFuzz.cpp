// The recordings store on any file: records taken from a text write back to a text that reads
// the same; a file the store cannot take whole is kept aside byte for byte; and what the store
// saves, a new store reads back.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileRequests.h"
#include "platform/FrameLoop.h"
#include "platform/headless/MemoryLog.h"
#include "recording/JsonHelper.h"
#include "recording/RecordingsStore.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {
using recording::ItemRecord;
using recording::JsonHelper;
using recording::RecordingsStore;

using fuzz::Check;
using Records = std::vector<std::shared_ptr<ItemRecord>>;

// Compares the records themselves, in order, because two parses of one text give different
// pointers. Both lists must hold no null entries, since each pointer is dereferenced.
bool SameRecords(const Records& a, const Records& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!(*a[i] == *b[i]))
            return false;
    }
    return true;
}

// The records of the text, or none; `whole` tells whether every record was taken.
std::optional<Records> Parse(std::string_view text, bool& whole) {
    std::string error;
    std::vector<std::string> skipped;
    auto records = JsonHelper::FromJson(text, "store", error, skipped);
    // This can be true for a text that gave no records at all, so callers test the returned
    // optional before they look at it.
    whole = skipped.empty();
    return records;
}

// An empty text counts as blank too, since the search then finds nothing.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

// The members are declared in the order they need each other: files takes loop, and store takes
// files, loop and log. They are destroyed in reverse, so the store goes first.
struct Store {
    explicit Store(const std::filesystem::path& folder) : store(folder, files, loop, log) {
        bool loaded = false;
        // The callback writes to a local of this constructor, so loading has to end before the
        // constructor does. If it is called at once, no frame is run.
        store.InitSaveRecord([&loaded] { loaded = true; });
        for (int frame = 0; frame < 3 && !loaded; ++frame)
            loop.Tick(1.0 / 60.0);
        Check(loaded, "the store loads within frames");
    }

    platform::FrameLoop loop;
    platform::FileRequests files{loop};
    platform::MemoryLog log;
    RecordingsStore store;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::Scratch scratch;
    const std::string text(fuzz::AsText(data, size));

    bool whole = false;
    const std::optional<Records> records = Parse(text, whole);
    if (records) {
        const std::string written = JsonHelper::ToJson(*records);
        bool writtenWhole = false;
        const auto again = Parse(written, writtenWhole);
        Check(again && writtenWhole && SameRecords(*again, *records),
              "records written read back the same");
        // Comparing the texts as well shows that the writer gives one fixed text for one list of
        // records.
        Check(JsonHelper::ToJson(*again) == written, "records read back write the same text");
    }

    const std::filesystem::path& folder = scratch.Fresh();
    const std::filesystem::path file = folder / RecordingsStore::kFileName;
    const std::filesystem::path kept = file.string() + ".unreadable";
    fuzz::WriteText(file, text);
    Records saved;
    {
        // The block ends this store before the second one opens the folder, so the second can know
        // the records only from the file.
        Store loaded(folder);
        const Records& taken = loaded.store.itemRecords;
        // Blank text has to be tested first: no kept copy is expected for it, while the next
        // branch demands one.
        if (IsBlank(text)) {
            Check(taken.empty() && !std::filesystem::exists(kept), "a blank store is empty");
        } else if (!records) {
            Check(taken.empty(), "an unreadable store starts empty");
            Check(fuzz::FileText(kept) == text && !std::filesystem::exists(file),
                  "an unreadable store is kept aside byte for byte");
        } else if (!whole) {
            Check(SameRecords(taken, *records), "the records that can be taken are taken");
            Check(fuzz::FileText(kept) == text, "a store with bad records is kept aside whole");
        } else {
            Check(SameRecords(taken, *records), "a readable store is taken whole");
            Check(fuzz::FileText(file) == text && !std::filesystem::exists(kept),
                  "a readable store stays as it is until a change");
        }

        auto take = std::make_shared<ItemRecord>();
        take->index = 1;
        take->title = "Take";
        take->filePathRecorder = "Record_20260101_120000.wav";
        take->volMidi = 0.7f;
        // A record is added whatever was loaded, so the save is tried after each of the four
        // outcomes and never with an empty list.
        loaded.store.itemRecords.push_back(take);
        Check(loaded.store.SaveDataRecord(), "a store saves");
        // Copied after the save, so a change the save made to the records would be part of what
        // the second store must give back.
        saved = loaded.store.itemRecords;
    }
    Store reread(folder);
    Check(SameRecords(reread.store.itemRecords, saved), "a saved store reads back the same");
    return 0;
}
