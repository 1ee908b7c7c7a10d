#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "browse/OwnSong.h"
#include "platform/SingleProducerQueue.h"

namespace browse {

// One scan of the singer's own song folders on a worker thread: every .mid, .midi and .kar file
// under them, in subfolders too, is read unless what is known of it still matches its size and
// modification time. Its news reach the main thread through a queue, which Take empties; at the
// end the index is written.
class OwnSongScan {
public:
    // Files looked at between two news.
    static constexpr std::size_t kFilesPerNews = 200;
    // Songs of the index in one news.
    static constexpr std::size_t kSongsPerNews = 5000;

    struct News {
        // With the first news of a scan that started from the files in the data folder: the
        // folders, and the first part of what the index held of them; the rest follows as
        // songs found.
        bool fromIndex = false;
        std::vector<std::string> folders;
        // Songs new to the list and files that could not be read, in the order found.
        std::vector<OwnSong> found;
        // Files looked at, of all found so far; `total` is 0 while the folders are listed.
        std::size_t done = 0;
        std::size_t total = 0;
        // The last news: everything found, in order, unless it is what the news before gave
        // (`unchanged`), and how many files were read.
        bool finished = false;
        bool unchanged = false;
        std::vector<OwnSong> all;
        std::size_t read = 0;
        // What went wrong with the index: one sentence, or nothing.
        std::string problem;
    };

    // The index and the list of folders in `dataFolder` are read first, and their folders
    // scanned.
    explicit OwnSongScan(std::filesystem::path dataFolder);
    // Scans `folders`, taking over what `known` holds of files that did not change.
    OwnSongScan(std::filesystem::path dataFolder, std::vector<std::string> folders,
                std::vector<OwnSong> known);
    OwnSongScan(const OwnSongScan&) = delete;
    OwnSongScan& operator=(const OwnSongScan&) = delete;
    // Stops the scan where it is and waits for the worker; the index stays as it was.
    ~OwnSongScan();

    // The next news, or none yet. Main thread only.
    std::unique_ptr<News> Take();

    static std::filesystem::path IndexFile(const std::filesystem::path& dataFolder);
    static std::filesystem::path FoldersFile(const std::filesystem::path& dataFolder);

private:
    // A song file found under a folder, with what its status said.
    struct Found {
        std::filesystem::path path;
        std::uint32_t folder;
        std::uint64_t size;
        std::int64_t modified;
    };

    void Run(bool fromIndex);
    // The scan up to its last news, which it returns; none when it was stopped.
    std::unique_ptr<News> Scan(bool fromIndex);
    // The folders and the known files from the data folder; the problem with them, or nothing.
    std::string ReadIndex();
    // Every song file under the folders, and entries for what could not be looked into.
    std::vector<Found> List(std::vector<OwnSong>& unreadable);
    void ListFolder(const std::filesystem::path& folder, std::uint32_t number,
                    std::vector<Found>& found, std::vector<OwnSong>& unreadable);
    // True when `all` is what the news gave: the known files, then those found, in order.
    bool AsGiven(const std::vector<OwnSong>& all, const std::vector<std::size_t>& found) const;
    // Hands the news to the main thread, waiting while the queue is full; false when stopped.
    bool Send(std::unique_ptr<News> news);

    std::filesystem::path dataFolder_;
    std::vector<std::string> folders_;
    std::vector<OwnSong> known_;
    std::atomic<bool> stop_{false};
    platform::SingleProducerQueue<std::unique_ptr<News>, 16> queue_;
    std::thread worker_;
};

}  // namespace browse
