/*
 * Brings the list of songs in the singer's folders up to date on a worker thread. Both
 * constructors start Run: one has Scan load the index and send it on first, the other is given
 * what is known. Scan then lists the folders, compares or reads each file, writes the index and
 * leaves the last news to Run. Once the worker runs, it alone uses folders_ and known_; the two
 * threads meet in queue_ and stop_. The folder walk, the loop over the files and a waiting Send
 * look at stop_, which lets the destructor end the work early.
 */
#include "browse/OwnSongScan.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "browse/OwnSongIndex.h"
#include "browse/OwnSongReader.h"
#include "platform/storage/JsonObjectFile.h"

namespace browse {

namespace fs = std::filesystem;

namespace {

// Counted in nanoseconds, so that two changes within one second can differ: 5 s and 7 ns give
// 5,000,000,007. The seconds are widened before they are multiplied.
std::int64_t ModifiedOf(const struct stat& status) {
    return static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 +
           status.st_mtim.tv_nsec;
}

OwnSong Unreadable(const fs::path& path, std::uint32_t folder, std::string reason) {
    OwnSong file;
    file.path = path.string();
    file.folder = folder;
    file.reason = std::move(reason);
    return file;
}

}  // namespace

OwnSongScan::OwnSongScan(fs::path dataFolder) : dataFolder_(std::move(dataFolder)) {
    // Started in the body, after the members that Run uses have been initialised.
    worker_ = std::thread([this] { Run(true); });
}

OwnSongScan::OwnSongScan(fs::path dataFolder, std::vector<std::string> folders,
                         std::vector<OwnSong> known)
    : dataFolder_(std::move(dataFolder)), folders_(std::move(folders)), known_(std::move(known)) {
    worker_ = std::thread([this] { Run(false); });
}

OwnSongScan::~OwnSongScan() {
    // Must come before the join: a worker waiting in Send for room in the queue gives up only once
    // this is set.
    stop_ = true;
    worker_.join();
}

fs::path OwnSongScan::IndexFile(const fs::path& dataFolder) {
    return dataFolder / OwnSongIndex::kFileName;
}

fs::path OwnSongScan::FoldersFile(const fs::path& dataFolder) {
    return dataFolder / "OwnSongFolders.index";
}

std::unique_ptr<OwnSongScan::News> OwnSongScan::Take() {
    std::optional<std::unique_ptr<News>> news = queue_.Pop();
    return news ? std::move(*news) : nullptr;
}

bool OwnSongScan::Send(std::unique_ptr<News> news) {
    using namespace std::chrono_literals;
    while (!queue_.Push(news)) {
        if (stop_)
            return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

void OwnSongScan::Run(bool fromIndex) {
    std::unique_ptr<News> last = Scan(fromIndex);
    // What the scan held is let go of here, before its last news: the thread that ends the scan
    // once it has that news waits for nothing more.
    std::vector<OwnSong>().swap(known_);
    if (last)
        Send(std::move(last));
}

std::unique_ptr<OwnSongScan::News> OwnSongScan::Scan(bool fromIndex) {
    if (fromIndex) {
        const std::string problem = ReadIndex();
        // In parts, so that the main thread takes them over several frames.
        std::size_t at = 0;
        // Runs at least once, so that the folders and the problem are sent even when the index
        // holds no song. 12,000 songs go out as 5000, 5000 and 2000.
        do {
            auto part = std::make_unique<News>();
            if (at == 0) {
                part->fromIndex = true;
                part->folders = folders_;
                part->problem = problem;
            }
            const std::size_t end = std::min(known_.size(), at + kSongsPerNews);
            part->found.assign(known_.begin() + static_cast<std::ptrdiff_t>(at),
                               known_.begin() + static_cast<std::ptrdiff_t>(end));
            at = end;
            if (!Send(std::move(part)))
                return nullptr;
        } while (at < known_.size());
    }
    // The keys are views of the paths in known_ and the values point into it, so known_ must stay
    // untouched while this map is in use.
    std::unordered_map<std::string_view, const OwnSong*> known;
    for (const OwnSong& song : known_)
        known.emplace(song.path, &song);

    std::vector<OwnSong> unreadable;
    const std::vector<Found> found = List(unreadable);
    auto news = std::make_unique<News>();
    news->total = found.size();
    std::vector<OwnSong> all;
    all.reserve(found.size() + unreadable.size());
    std::size_t read = 0;
    // Where the songs handed over as found lie in `all`.
    std::vector<std::size_t> given;
    for (std::size_t at = 0; at < found.size(); ++at) {
        if (stop_)
            return nullptr;
        const Found& file = found[at];
        const auto was = known.find(file.path.native());
        const bool unchanged = was != known.end() && was->second->size == file.size &&
                               was->second->modified == file.modified;
        // A file that was refused before is not read again either while its size and time stay the
        // same; its old reason is copied.
        OwnSong song =
            unchanged ? *was->second : OwnSongReader::Read(file.path, file.size, file.modified);
        // A known entry may carry the number its folder had in an older list, so the number just
        // found replaces it.
        song.folder = file.folder;
        read += unchanged ? 0 : 1;
        // A known file that changed is not sent here; its new entry reaches the main thread in the
        // last news, with the whole list.
        if (was == known.end()) {
            given.push_back(all.size());
            news->found.push_back(song);
        }
        all.push_back(std::move(song));
        // With 450 files, news leave at 200 and 400, and the last one reports 450. The news put in
        // place of the sent one starts empty, so its total is set again.
        if ((at + 1) % kFilesPerNews == 0) {
            news->done = at + 1;
            if (!Send(std::exchange(news, std::make_unique<News>())))
                return nullptr;
            news->total = found.size();
        }
    }
    for (OwnSong& folder : unreadable) {
        if (known.find(folder.path) == known.end()) {
            given.push_back(all.size());
            news->found.push_back(folder);
        }
        all.push_back(std::move(folder));
    }
    news->done = found.size();
    news->finished = true;
    news->read = read;
    std::string error;
    // Must come before the list is moved into the news below. A failed write does not fail the
    // scan: the songs still reach the main thread, with the problem told beside them.
    if (!OwnSongIndex::Write(IndexFile(dataFolder_), {folders_, all}, error))
        news->problem = "What was read of your song folders could not be kept (" + error +
                        "), so the next start reads them again.";
    // The main thread has the list already when nothing changed: it is not rebuilt there.
    news->unchanged = AsGiven(all, given);
    if (!news->unchanged)
        news->all = std::move(all);
    return news;
}

// The main thread holds the known songs followed by those it was sent. With a and c known and b
// new, it has a, c, b while the scan has a, b, c: the counts agree but the second place differs,
// so the full list must be sent.
bool OwnSongScan::AsGiven(const std::vector<OwnSong>& all,
                          const std::vector<std::size_t>& given) const {
    if (all.size() != known_.size() + given.size())
        return false;
    const auto same = [](const OwnSong& a, const OwnSong& b) {
        return a.path == b.path && a.folder == b.folder && a.title == b.title &&
               a.artist == b.artist && a.reason == b.reason && a.size == b.size &&
               a.modified == b.modified && a.milliseconds == b.milliseconds;
    };
    for (std::size_t at = 0; at < known_.size(); ++at) {
        if (!same(all[at], known_[at]))
            return false;
    }
    for (std::size_t at = 0; at < given.size(); ++at) {
        if (given[at] != known_.size() + at)
            return false;
    }
    return true;
}

std::string OwnSongScan::ReadIndex() {
    std::string problem;
    const auto keepAside = [&problem](const fs::path& file, const std::string& error) {
        std::string moved;
        const std::optional<fs::path> kept = platform::JsonObjectFile::KeepAside(file, moved);
        problem = "The record of your song folders could not be read (" + error + ")" +
                  (kept ? "; it was kept as " + kept->string() : "") +
                  ", so the folders are read again.";
    };
    std::string error;
    // Only the folders are taken from this file, which has the format of the index. When it cannot
    // be read, the index is not looked at either, as its songs could be matched to no folder.
    if (std::optional<OwnSongIndex::Content> folders =
            OwnSongIndex::Read(FoldersFile(dataFolder_), error)) {
        folders_ = std::move(folders->folders);
    } else {
        keepAside(FoldersFile(dataFolder_), error);
        return problem;
    }
    std::optional<OwnSongIndex::Content> index = OwnSongIndex::Read(IndexFile(dataFolder_), error);
    if (!index) {
        keepAside(IndexFile(dataFolder_), error);
        return problem;
    }
    // The index may be older than the list of folders: songs of removed folders go.
    for (OwnSong& song : index->songs) {
        // Parse has made sure that the number lies within the index's own folders. If the index
        // has A, B and C and the list has A and C, a song of C goes from 2 to 1 and one of B is
        // dropped.
        const auto folder =
            std::find(folders_.begin(), folders_.end(), index->folders[song.folder]);
        if (folder == folders_.end())
            continue;
        song.folder = static_cast<std::uint32_t>(folder - folders_.begin());
        known_.push_back(std::move(song));
    }
    return problem;
}

std::vector<OwnSongScan::Found> OwnSongScan::List(std::vector<OwnSong>& unreadable) {
    std::vector<Found> found;
    for (std::uint32_t number = 0; number < folders_.size() && !stop_; ++number)
        ListFolder(folders_[number], number, found, unreadable);
    // A file under two added folders, one in the other, is listed once.
    std::unordered_set<std::string> seen;
    // The first one stays, so the file belongs to the folder that comes earlier in the list. Only
    // equal paths count as the same file.
    std::erase_if(found, [&seen](const Found& file) { return !seen.insert(file.path).second; });
    return found;
}

void OwnSongScan::ListFolder(const fs::path& folder, std::uint32_t number,
                             std::vector<Found>& found, std::vector<OwnSong>& unreadable) {
    // Folders by device and inode: a link back up the tree is looked into once.
    std::set<std::pair<dev_t, ino_t>> visited;
    std::vector<fs::path> folders{folder};
    while (!folders.empty() && !stop_) {
        const fs::path current = std::move(folders.back());
        folders.pop_back();
        struct stat status {};
        // stat follows links, so a link to a folder is walked like a folder, which is why loops
        // have to be caught below.
        const bool looked = ::stat(current.c_str(), &status) == 0;
        if (!looked || !S_ISDIR(status.st_mode)) {
            unreadable.push_back(Unreadable(current, number,
                                            std::string("folder cannot be opened: ") +
                                                (looked ? "not a folder" : std::strerror(errno))));
            continue;
        }
        if (!visited.insert({status.st_dev, status.st_ino}).second) {
            unreadable.push_back(
                Unreadable(current, number, "a link to a folder that was looked into already"));
            continue;
        }
        std::error_code fault;
        fs::directory_iterator entries(current, fault);
        if (fault) {
            unreadable.push_back(
                Unreadable(current, number, "folder cannot be opened: " + fault.message()));
            continue;
        }
        std::vector<fs::path> subfolders;
        std::vector<Found> files;
        // A failed increment turns the iterator into the end, so the loop stops and the fault is
        // looked at afterwards; the files seen before it are kept.
        for (; entries != fs::directory_iterator(); entries.increment(fault)) {
            const fs::path& path = entries->path();
            struct stat entry {};
            const bool seen = ::stat(path.c_str(), &entry) == 0;
            // Asked before the name is, so a folder called "x.mid" is walked and not read as a
            // song.
            if (seen && S_ISDIR(entry.st_mode)) {
                subfolders.push_back(path);
            } else if (OwnSongReader::IsSongFile(path)) {
                if (seen) {
                    files.push_back({path, number, static_cast<std::uint64_t>(entry.st_size),
                                     ModifiedOf(entry)});
                } else {
                    unreadable.push_back(Unreadable(
                        path, number, std::string("cannot be looked at: ") + std::strerror(errno)));
                }
            }
        }
        if (fault)
            unreadable.push_back(Unreadable(
                current, number, "folder cannot be read to its end: " + fault.message()));
        std::sort(files.begin(), files.end(),
                  [](const Found& a, const Found& b) { return a.path < b.path; });
        // Sorted backwards because the walk takes folders from the end: b is pushed before a, so a
        // and all below it come before b.
        std::sort(subfolders.begin(), subfolders.end(), std::greater<>());
        std::move(files.begin(), files.end(), std::back_inserter(found));
        std::move(subfolders.begin(), subfolders.end(), std::back_inserter(folders));
    }
}

}  // namespace browse
