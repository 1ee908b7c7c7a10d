/*
 * Keeps the list of added folders and the songs found in them, and passes the readable ones to the
 * catalogue. An OwnSongScan does the looking; Poll collects its news on the frame loop and Take
 * merges each piece into the folders and songs held here. Adding or removing a folder writes the
 * folder list and replaces the running scan with a new one. A song refers to its folder by
 * position in the list, so the two must change together.
 */
#include "browse/OwnSongFolders.h"

#include "browse/OwnSongIndex.h"
#include "browse/OwnSongReader.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace browse {

namespace fs = std::filesystem;

OwnSongFolders::OwnSongFolders(platform::FrameLoop& loop, core::GlobalDataManager& data,
                               fs::path dataFolder, platform::Log& log)
    : loop_(loop),
      data_(data),
      dataFolder_(std::move(dataFolder)),
      log_(log),
      credits_(tool::CreditLists::BuiltIn()) {
    // The callbacks capture this object, so the destructor has to take the update off the loop.
    poll_ = loop_.AddUpdate([this](double) { Poll(); }, 0, [this] { return Scanning(); });
}

OwnSongFolders::~OwnSongFolders() {
    loop_.RemoveUpdate(poll_);
}

void OwnSongFolders::Start() {
    // Until a folder is added there is nothing kept to read.
    std::error_code fault;
    if (!fs::exists(OwnSongScan::FoldersFile(dataFolder_), fault))
        return;
    // From here until the kept folders arrive, AddFolder only queues. Without a folders file the
    // flag stays true and a folder is added at once.
    loaded_ = false;
    scan_ = std::make_unique<OwnSongScan>(dataFolder_);
    loop_.Wake();
}

std::string OwnSongFolders::AddFolder(const std::string& path) {
    std::error_code fault;
    // Equal folders must give equal strings, since Add compares them as text: "/music/../songs"
    // becomes "/songs". Whether the folder exists is not checked here.
    fs::path folder = fs::absolute(path, fault).lexically_normal();
    if (fault || path.empty())
        return "\"" + path + "\" is no folder that can be added.";
    // "/songs/" and "/songs" are one folder.
    if (!folder.has_filename() && folder.has_parent_path() && folder != folder.root_path())
        folder = folder.parent_path();
    if (loaded_) {
        Add(folder.string());
    } else {
        // Adding now would be undone, because the kept list replaces folders_ when it arrives.
        waiting_.push_back(folder.string());
    }
    return {};
}

// A folder already listed is not entered twice, but is still scanned again. If the list cannot be
// written, the folder is scanned all the same and Problem() tells why.
void OwnSongFolders::Add(const std::string& folder) {
    if (std::find(folders_.begin(), folders_.end(), folder) == folders_.end())
        folders_.push_back(folder);
    WriteFolders();
    Rescan();
}

void OwnSongFolders::RemoveFolder(std::size_t folder) {
    if (folder >= folders_.size())
        return;
    folders_.erase(folders_.begin() + static_cast<std::ptrdiff_t>(folder));
    std::erase_if(songs_, [folder](const OwnSong& song) { return song.folder == folder; });
    // Later folders moved down one place, so their songs follow: with folder 1 removed, songs of
    // folder 2 now belong to 1 and those of folder 0 stay. The removed folder's songs must be gone
    // before this, or they would mix with the next folder's.
    for (OwnSong& song : songs_)
        song.folder -= song.folder > folder ? 1 : 0;
    WriteFolders();
    // The songs leave the catalogue now rather than when the new scan reports.
    data_.ReplaceOwnSongs(Entries(songs_));
    if (onSongsChanged)
        onSongsChanged();
    // The scan writes the index without the folder.
    Rescan();
}

// Polls on the calling thread, so the change callbacks run inside this call. The short sleep lets
// the scan get on between polls.
void OwnSongFolders::Finish() {
    while (Scanning()) {
        Poll();
        if (Scanning())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::vector<OwnSongFolders::Folder> OwnSongFolders::Folders() const {
    std::vector<Folder> folders;
    for (const std::string& path : folders_)
        folders.push_back({path, 0, 0});
    for (const OwnSong& song : songs_) {
        if (song.folder < folders.size())
            ++(song.Readable() ? folders[song.folder].songs : folders[song.folder].unreadable);
    }
    return folders;
}

// The pointers lead into songs_, so they hold only until the next poll, removal or other change of
// the songs.
std::vector<const OwnSong*> OwnSongFolders::Unreadable(std::size_t folder) const {
    std::vector<const OwnSong*> files;
    for (const OwnSong& song : songs_) {
        if (song.folder == folder && !song.Readable())
            files.push_back(&song);
    }
    return files;
}

std::string OwnSongFolders::UnreadableLine(std::size_t count) {
    if (count == 0)
        return {};
    return count == 1 ? "1 file could not be read"
                      : std::to_string(count) + " files could not be read";
}

std::string OwnSongFolders::Words(const std::string& file) const {
    return OwnSongReader::Words(file, credits_);
}

void OwnSongFolders::Poll() {
    // News wait for the next frame once this one has spent its share on them.
    constexpr auto kShare = std::chrono::milliseconds(4);
    const auto start = std::chrono::steady_clock::now();
    bool changed = false;
    bool songsChanged = false;
    // The time is checked before each piece of news, so one long piece can overrun the share; the
    // rest stays with the scan until a later frame.
    while (scan_ && std::chrono::steady_clock::now() - start < kShare) {
        std::unique_ptr<OwnSongScan::News> news = scan_->Take();
        if (!news)
            break;
        changed = true;
        // Take stands on the left so that it runs for each piece of news; the other way round, the
        // first change would short-circuit the later ones away.
        songsChanged = Take(*news) || songsChanged;
        if (news->finished)
            scan_.reset();
    }
    // Raised after the loop, so several pieces of news in one frame cause a single call here.
    if (songsChanged && onSongsChanged)
        onSongsChanged();
    if (changed && onFoldersChanged)
        onFoldersChanged();
}

bool OwnSongFolders::Take(OwnSongScan::News& news) {
    if (!news.problem.empty()) {
        problem_ = news.problem;
        log_.Warning(problem_);
    }
    done_ = news.done;
    total_ = news.total;
    if (news.fromIndex) {
        folders_ = std::move(news.folders);
        songs_ = std::move(news.found);
        data_.ReplaceOwnSongs(Entries(songs_));
        loaded_ = true;
        // The queue is emptied before the loop runs. Each Add starts a scan in place of the one
        // before, so the last one started covers all the folders that waited.
        for (const std::string& folder : std::exchange(waiting_, {}))
            Add(folder);
        return true;
    }
    // A finished scan that found changes brings the whole list, which replaces the pieces gathered
    // on the way. An unchanged one falls through to the appending below.
    if (news.finished && !news.unchanged) {
        filesRead_ += news.read;
        songs_ = std::move(news.all);
        data_.ReplaceOwnSongs(Entries(songs_));
        return true;
    }
    filesRead_ += news.read;
    // The catalogue entries are made first, since the move on the next line empties the songs'
    // strings.
    data_.AddOwnSongs(Entries(news.found));
    std::move(news.found.begin(), news.found.end(), std::back_inserter(songs_));
    return !news.found.empty();
}

// Starts a scan of folders_ as they are now, handing over songs_ as what is already known. Callers
// must have updated both before. Progress starts again from zero.
void OwnSongFolders::Rescan() {
    // The scan that runs stops first: it would write an index of the folders as they were.
    scan_.reset();
    done_ = 0;
    total_ = 0;
    scan_ = std::make_unique<OwnSongScan>(dataFolder_, folders_, songs_);
    loop_.Wake();
    if (onFoldersChanged)
        onFoldersChanged();
}

bool OwnSongFolders::WriteFolders() {
    std::string error;
    // Only the folders are written here, with an empty song list beside them.
    if (OwnSongIndex::Write(OwnSongScan::FoldersFile(dataFolder_), {folders_, {}}, error))
        return true;
    problem_ = "The song folders could not be kept for the next start: " + error;
    log_.Error(problem_);
    return false;
}

// Unreadable files are left out, so the result can be shorter than `songs` and positions in the
// two need not match.
std::vector<core::GlobalDataManager::OwnSong> OwnSongFolders::Entries(
    const std::vector<OwnSong>& songs) {
    std::vector<core::GlobalDataManager::OwnSong> entries;
    entries.reserve(songs.size());
    for (const OwnSong& song : songs) {
        if (song.Readable())
            entries.push_back({song.title, song.artist, song.path});
    }
    return entries;
}

}  // namespace browse
