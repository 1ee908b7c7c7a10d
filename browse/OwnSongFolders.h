#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browse/OwnSong.h"
#include "browse/OwnSongScan.h"
#include "core/GlobalDataManager.h"
#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "tool/CreditLists.h"

namespace browse {

// The singer's own song folders: their songs join the catalogue after the shipped ones as a
// scan on a worker thread finds them, and what was read is kept in the data folder for the next
// start. Files that could not be read are kept with their reasons, by folder.
class OwnSongFolders {
public:
    struct Folder {
        std::string path;
        std::size_t songs = 0;
        std::size_t unreadable = 0;
    };

    OwnSongFolders(platform::FrameLoop& loop, core::GlobalDataManager& data,
                   std::filesystem::path dataFolder, platform::Log& log);
    OwnSongFolders(const OwnSongFolders&) = delete;
    OwnSongFolders& operator=(const OwnSongFolders&) = delete;
    ~OwnSongFolders();

    // Told whenever songs joined or left the catalogue.
    std::function<void()> onSongsChanged;
    // Told whenever the folders, their counts or the scan's progress changed.
    std::function<void()> onFoldersChanged;

    // Takes the folders and songs kept in the data folder, then looks at the folders again.
    void Start();
    // Adds a folder (a path relative to the working folder is taken from there) and scans it;
    // a folder already added is scanned again. The error, in one sentence, or nothing.
    std::string AddFolder(const std::string& path);
    // Its songs leave the list; no file is touched.
    void RemoveFolder(std::size_t folder);
    // Waits for the running scan to end and takes its news, for worlds whose runs must be
    // alike whatever the threads' timing.
    void Finish();

    std::vector<Folder> Folders() const;
    // The files of the folder that could not be read, each with its reason, in the order found.
    std::vector<const OwnSong*> Unreadable(std::size_t folder) const;
    // "3 files could not be read", or nothing when all could.
    static std::string UnreadableLine(std::size_t count);

    bool Scanning() const { return scan_ != nullptr; }
    // Files looked at of those found by the running scan; the total is 0 while it lists them.
    std::size_t Done() const { return done_; }
    std::size_t Total() const { return total_; }
    // Files read, not taken from what was known, by the scans that finished.
    std::size_t FilesRead() const { return filesRead_; }
    // What last went wrong with the kept record, or nothing.
    const std::string& Problem() const { return problem_; }

    // The words of the song of the singer's own in `file`, as the content tool makes them.
    std::string Words(const std::string& file) const;

private:
    void Poll();
    // True when songs joined or left the catalogue.
    bool Take(OwnSongScan::News& news);
    void Rescan();
    void Add(const std::string& folder);
    bool WriteFolders();
    // The catalogue's own songs: the readable songs of `songs`.
    static std::vector<core::GlobalDataManager::OwnSong> Entries(const std::vector<OwnSong>& songs);

    platform::FrameLoop& loop_;
    core::GlobalDataManager& data_;
    std::filesystem::path dataFolder_;
    platform::Log& log_;
    tool::CreditLists credits_;
    std::vector<std::string> folders_;
    // False until the kept folders are in; folders added meanwhile wait for them.
    bool loaded_ = true;
    std::vector<std::string> waiting_;
    std::vector<OwnSong> songs_;
    std::unique_ptr<OwnSongScan> scan_;
    platform::UpdateHandle poll_ = 0;
    std::size_t done_ = 0;
    std::size_t total_ = 0;
    std::size_t filesRead_ = 0;
    std::string problem_;
};

}  // namespace browse
