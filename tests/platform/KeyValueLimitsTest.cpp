#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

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
    std::ofstream(file) << R"({"Big": 4294967298, "Low": -9000000000, "Max": 2147483647,)"
                           R"( "Huge": 18446744073709551615})";
    FileKeyValueStore store(file, log);

    EXPECT_EQ(store.GetInt("Big"), INT_MAX);
    EXPECT_EQ(store.GetInt("Low"), INT_MIN);
    EXPECT_EQ(store.GetInt("Huge"), INT_MAX);
    EXPECT_EQ(store.GetInt("Max"), INT_MAX);

    store.SetInt("Big", INT_MAX);
    store.SetInt("Other", 1);
    const std::string written = ReadFile(file);
    EXPECT_NE(written.find("4294967298"), std::string::npos) << written;
    EXPECT_NE(written.find("-9000000000"), std::string::npos) << written;
    EXPECT_NE(written.find("18446744073709551615"), std::string::npos) << written;

    store.SetInt("Low", 5);
    EXPECT_EQ(FileKeyValueStore(file, log).GetInt("Low"), 5);
}

}  // namespace
}  // namespace platform
