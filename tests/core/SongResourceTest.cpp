#include "core/SongResource.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "core/CryptoHelper.h"
#include "tests/support/TempFolder.h"

namespace {
using core::CryptoHelper;
using core::SongResource;

namespace fs = std::filesystem;

const std::vector<std::uint8_t> kSong{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 0, 0, 96};

// Holds the scrambled song "Midis/Song.mid" and answers every other name with none.
class OneSongStore : public platform::ResourceStore {
public:
    std::optional<std::string> LoadText(std::string_view) const override { return std::nullopt; }
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view name) const override {
        asked.emplace_back(name);
        if (name == "Midis/Song.mid")
            return CryptoHelper::EncryptToBytes(kSong);
        return std::nullopt;
    }
    mutable std::vector<std::string> asked;
};

void Write(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A song named by an absolute path is that plain file, read as it is; the resource store is not
// asked. What no song can be is refused, with its reason, and without waiting on a pipe.
TEST(SongResourceTest, AnAbsolutePathNamesAPlainSongFileOfBoundedSize) {
    TempFolder folder;
    const fs::path dir = folder.Path();
    Write(dir / "song.mid", kSong);
    Write(dir / "empty.mid", {});
    Write(dir / "large.mid", {});
    fs::resize_file(dir / "large.mid", SongResource::kMaxFileBytes + 1);
    Write(dir / "largest.mid", kSong);
    fs::resize_file(dir / "largest.mid", SongResource::kMaxFileBytes);
    fs::create_directory(dir / "folder.mid");
    ASSERT_EQ(mkfifo((dir / "pipe.mid").c_str(), 0600), 0);
    fs::create_symlink(dir / "song.mid", dir / "link.mid");

    struct Case {
        const char* file;
        std::size_t size;  // 0: refused
        const char* reason;
    };
    const Case cases[] = {
        {"song.mid", kSong.size(), nullptr},
        {"link.mid", kSong.size(), nullptr},
        {"largest.mid", SongResource::kMaxFileBytes, nullptr},
        {"large.mid", 0, "larger than"},
        {"empty.mid", 0, "empty"},
        {"missing.mid", 0, "no such file"},
        {"folder.mid", 0, "not a plain file"},
        {"pipe.mid", 0, "not a plain file"},
    };
    OneSongStore store;
    for (const Case& c : cases) {
        const fs::path file = dir / c.file;
        std::string error;
        const auto bytes = SongResource::FileBytes(file, error);
        EXPECT_EQ(bytes ? bytes->size() : 0, c.size) << c.file;
        if (c.reason) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
        }
        EXPECT_EQ(SongResource::Bytes(store, file.string()), bytes) << c.file;
    }
    EXPECT_EQ(SongResource::Bytes(store, (dir / "song.mid").string()), kSong);
    EXPECT_TRUE(store.asked.empty());

    // Other names are the store's: scrambled songs, and relative names even where a file of that
    // name lies in the working folder.
    EXPECT_EQ(SongResource::Bytes(store, "Midis/Song.mid"), kSong);
    const fs::path working = fs::current_path();
    fs::current_path(dir);
    EXPECT_EQ(SongResource::Bytes(store, "song.mid"), std::nullopt);
    fs::current_path(working);
    EXPECT_EQ(store.asked, (std::vector<std::string>{"Midis/Song.mid", "song.mid"}));
    // A NUL byte would have the file system read another file.
    EXPECT_EQ(SongResource::Bytes(store, (dir / "song.mid").string() + std::string(1, '\0') + "x"),
              std::nullopt);
}

}  // namespace
