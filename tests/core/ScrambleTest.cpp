/*
 * Round trips through CryptoHelper are checked on real corpus files, then its handling of null and
 * short input, then the path a song takes through SongResource. BytesStore stands in for the
 * resource store and scrambles its song on each load, so SongResource has to undo it for the bytes
 * to match. The corpus folder has to be present, or the first test stops at once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/CryptoHelper.h"
#include "core/SongResource.h"
#include "tests/support/Corpus.h"

namespace {
using core::CryptoHelper;
using core::SongResource;

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ScrambleTest, EveryCorpusFileComesBackExactlyAndTwoBytesLonger) {
    ASSERT_TRUE(CorpusFound());
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(CorpusFolder())) {
        if (!entry.is_regular_file())
            continue;
        const auto plain = ReadFile(entry.path());
        // EncryptToBytes throws when the input is too short, so files whose result would not reach
        // index kSecondFiller are passed over.
        if (plain.size() + 2 <= CryptoHelper::kSecondFiller)
            continue;
        const auto scrambled = CryptoHelper::EncryptToBytes(plain);
        ASSERT_EQ(scrambled.size(), plain.size() + 2) << entry.path();
        EXPECT_NE(scrambled, std::vector<std::uint8_t>(plain.begin(), plain.end()));
        ASSERT_EQ(CryptoHelper::DecryptToBytes(scrambled), plain) << entry.path();
        ++files;
    }
    // Without this the test would pass on a corpus where each file was skipped.
    EXPECT_GT(files, 0);
}

TEST(ScrambleTest, MissingOrTooShortInputIsRejected) {
    try {
        CryptoHelper::DecryptToBytes(nullptr);
        // Reached only when nothing was thrown; the handler below then checks the wording of the
        // message.
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("AESCrypto"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("Encryption String"), std::string::npos);
    }
    EXPECT_THROW(CryptoHelper::EncryptToBytes(nullptr), std::invalid_argument);
    EXPECT_THROW(CryptoHelper::EncryptToBytes(std::vector<std::uint8_t>{1, 2, 3}),
                 std::invalid_argument);
    // Unscrambling short input gives an empty result, where scrambling the same three bytes
    // throws.
    EXPECT_TRUE(CryptoHelper::DecryptToBytes(std::vector<std::uint8_t>{1, 2, 3}).empty());
}

class BytesStore : public platform::ResourceStore {
public:
    std::optional<std::string> LoadText(std::string_view) const override { return std::nullopt; }
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view name) const override {
        if (name == "Midis/Song.mid.bytes")
            return CryptoHelper::EncryptToBytes(song);
        // Present but empty, unlike the nullopt below; SongResource::Bytes has to answer nullopt
        // to both.
        if (name == "Midis/Empty.mid.bytes")
            return std::vector<std::uint8_t>{};
        return std::nullopt;
    }
    std::vector<std::uint8_t> song{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 0, 0, 96};
};

TEST(ScrambleTest, SongBytesComeUnscrambledFromTheResourceStore) {
    BytesStore store;
    EXPECT_EQ(SongResource::Bytes(store, "Midis/Song.mid.bytes"), store.song);
    EXPECT_EQ(SongResource::Bytes(store, "Midis/Empty.mid.bytes"), std::nullopt);
    EXPECT_EQ(SongResource::Bytes(store, "Midis/Missing.mid.bytes"), std::nullopt);
}

}  // namespace
