/*
 * Checks how reading a file copes with numbers and sizes past what the program can hold. The
 * settings store is given integers outside the 32-bit range, and the text it leaves on disk is
 * compared with the values it returns. The whole-file reader and the store then each meet an
 * oversized sparse file. A refused read must name its reason and hand back no text, while a
 * refused settings file must survive under another name.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/FileRequests.h"
#include "platform/headless/MemoryLog.h"
#include "platform/storage/FileKeyValueStore.h"
#include "tests/support/TempFolder.h"

namespace platform {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An integer the app cannot hold reads as the nearest one it can, and stays in the file as it
// was written until the app stores another value under its key.
TEST(FileKeyValueStoreTest, IntegersBeyond32BitsReadHeldAndAreKeptAsWritten) {
    TempFolder folder;
    MemoryLog log;
    const auto file = folder.Path() / "preferences.json";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the store opens the file. 4294967298 is 2^32 + 2, so merely dropping the upper bits
    // would read as 2 instead of INT_MAX.
    std::ofstream(file) << R"({"Big": 4294967298, "Low": -9000000000, "Max": 2147483647,)"
                           R"( "Huge": 18446744073709551615})";
    FileKeyValueStore store(file, log);

    EXPECT_EQ(store.GetInt("Big"), INT_MAX);
    EXPECT_EQ(store.GetInt("Low"), INT_MIN);
    EXPECT_EQ(store.GetInt("Huge"), INT_MAX);
    EXPECT_EQ(store.GetInt("Max"), INT_MAX);

    // Big already reads as INT_MAX, so storing that value is no change and must not replace the
    // longer number in the file.
    store.SetInt("Big", INT_MAX);
    store.SetInt("Other", 1);
    const std::string written = ReadFile(file);
    EXPECT_NE(written.find("4294967298"), std::string::npos) << written;
    EXPECT_NE(written.find("-9000000000"), std::string::npos) << written;
    EXPECT_NE(written.find("18446744073709551615"), std::string::npos) << written;

    store.SetInt("Low", 5);
    // A second store reads the value back from the file, so a 5 held only in the first one's
    // memory would not pass.
    EXPECT_EQ(FileKeyValueStore(file, log).GetInt("Low"), 5);
}

// Sparse files: they take no room on the disk, whatever their length.
void MakeSparse(const std::filesystem::path& path, std::uintmax_t bytes) {
    std::ofstream(path) << "{";
    std::filesystem::resize_file(path, bytes);
}

TEST(FileReadLimitsTest, AFileBeyondItsBoundOrTheMemoryIsRefusedWithAReason) {
    TempFolder folder;
    const auto file = folder.Path() / "big";
    // At 2^40 bytes the file passes the bound of 1000 in the first case; the second sets the bound
    // to the largest value there is, which leaves only memory to refuse it.
    MakeSparse(file, std::uintmax_t{1} << 40);
    struct Case {
        std::uintmax_t mostBytes;
        const char* reason;
    };
    for (const Case c :
         {Case{1000, "more than the 1000"},
          Case{std::numeric_limits<std::uintmax_t>::max(), "more than the memory"}}) {
        std::string text;
        std::string error;
        EXPECT_FALSE(ReadWholeFile(file, text, error, c.mostBytes));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(text.empty());
    }
}

TEST(FileKeyValueStoreTest, SettingsLargerThanTheirBoundAreKeptAsideAsUnreadable) {
    TempFolder folder;
    MemoryLog log;
    const auto file = folder.Path() / "preferences.json";
    MakeSparse(file, std::uintmax_t{5} << 20);
    FileKeyValueStore store(file, log);
    EXPECT_EQ(store.GetInt("Level"), 0);
    // The size set above is still there in full, so the file was kept whole and not cut down to
    // the bound.
    EXPECT_EQ(std::filesystem::file_size(folder.Path() / "preferences.json.unreadable"),
              std::uintmax_t{5} << 20);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "a file of its kind may hold"));
}

}  // namespace
}  // namespace platform
