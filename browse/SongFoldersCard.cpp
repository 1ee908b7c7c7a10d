/*
 * Draws the song folders from a copy taken out of OwnSongFolders and passes the button presses
 * back to it by folder index. Refresh takes that copy, shown_, then brings the folder list, the
 * note, the scan strip and the open card of unreadable files in line with it; the fill methods
 * take their rows from shown_ and files_. Start has to run first, since it gives both lists their
 * callbacks.
 */
#include "browse/SongFoldersCard.h"

#include "platform/ui/Button.h"

namespace browse {

namespace {

// 12345 as "12,345".
std::string Grouped(std::size_t number) {
    std::string digits = std::to_string(number);
    // Commas go in from the right, so the positions still to come stay valid: 1234567 becomes
    // 1234,567 and then 1,234,567. The signed index lets numbers of up to three digits skip the
    // loop.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

std::string SongsLine(std::size_t songs) {
    return songs == 1 ? "1 song" : Grouped(songs) + " songs";
}

}  // namespace

SongFoldersCard::SongFoldersCard(OwnSongFolders& folders) : folders_(folders) {}

void SongFoldersCard::Start() {
    folderList->SetCallbacks(
        [this](platform::ui::ListRow& row, int index) { FillFolder(row, index); },
        [](int) { return kFolderRowHeight; });
    fileList->SetCallbacks([this](platform::ui::ListRow& row, int index) { FillFile(row, index); },
                           [](int) { return kFileRowHeight; });
    Refresh();
}

void SongFoldersCard::Open() {
    card->SetActive(true);
    Refresh();
}

void SongFoldersCard::Close() {
    CloseUnreadable();
    card->SetActive(false);
}

void SongFoldersCard::ShowUnreadable(std::size_t folder) {
    unreadableFolder_ = folder;
    unreadableCard->SetActive(true);
    TakeUnreadable();
}

void SongFoldersCard::TakeUnreadable() {
    files_.clear();
    // Copies the paths and reasons, so the rows need no OwnSong object later on.
    for (const OwnSong* file : folders_.Unreadable(unreadableFolder_))
        files_.emplace_back(file->path, file->reason);
    unreadableTitle->SetText(OwnSongFolders::UnreadableLine(files_.size()));
    fileList->Reset(static_cast<int>(files_.size()));
}

void SongFoldersCard::CloseUnreadable() {
    unreadableCard->SetActive(false);
}

std::string SongFoldersCard::ProgressLine(const OwnSongFolders& folders) {
    if (!folders.Scanning())
        return {};
    // A scan whose total is still zero has no count to show.
    if (folders.Total() == 0)
        return "Looking for songs in your folders…";
    return "Reading your songs: " + Grouped(folders.Done()) + " of " + Grouped(folders.Total());
}

void SongFoldersCard::Refresh() {
    const std::vector<OwnSongFolders::Folder> folders = folders_.Folders();
    // Only the paths are compared: a changed count just refills the visible rows, while an added,
    // removed or moved folder resets the list to its new length.
    const bool sameFolders =
        folders.size() == shown_.size() &&
        std::equal(folders.begin(), folders.end(), shown_.begin(),
                   [](const auto& a, const auto& b) { return a.path == b.path; });
    shown_ = folders;
    if (sameFolders) {
        folderList->RefreshVisible();
    } else {
        folderList->Reset(static_cast<int>(shown_.size()));
    }
    note->SetText(shown_.empty() ? "No song folders yet. Add one to sing your own MIDI and KAR "
                                   "files; they join the list after the songs of the app."
                                 : folders_.Problem());
    const std::string progress = ProgressLine(folders_);
    scanStrip->SetActive(!progress.empty());
    scanText->SetText(progress);
    // Without a total there is nothing to divide by; 120 of 5,000 fills 0.024 of the bar.
    scanBar->SetFillAmount(folders_.Total() == 0 ? 0.0f
                                                 : static_cast<float>(folders_.Done()) /
                                                       static_cast<float>(folders_.Total()));
    // The files of a folder that went are no more to be shown.
    if (unreadableCard->IsActive() && unreadableFolder_ >= shown_.size()) {
        CloseUnreadable();
    } else if (unreadableCard->IsActive() && !folders_.Scanning()) {
        // Waits until no scan runs, so the open list is not reset again and again during one.
        TakeUnreadable();
    }
}

void SongFoldersCard::FillFolder(platform::ui::ListRow& row, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= shown_.size())
        return;
    const auto folder = static_cast<std::size_t>(index);
    // Row objects are reused, so the handlers are bound only when a row is first seen, and they
    // look its folder up in rowFolder_ at the press. Capturing the index instead would leave a
    // reused row acting on the folder it showed first.
    const auto [bound, first] = rowFolder_.insert_or_assign(&row, folder);
    if (first) {
        row.FindButton("ShowUnreadable")->OnClick([this, &row] {
            ShowUnreadable(rowFolder_[&row]);
        });
        row.FindButton("Remove")->OnClick(
            [this, &row] { folders_.RemoveFolder(rowFolder_[&row]); });
    }
    const OwnSongFolders::Folder& shown = shown_[folder];
    row.FindLabel("Path")->SetText(shown.path);
    row.FindLabel("Songs")->SetText(SongsLine(shown.songs));
    row.FindLabel("Unreadable")->SetText(OwnSongFolders::UnreadableLine(shown.unreadable));
    row.FindButton("ShowUnreadable")->SetActive(shown.unreadable > 0);
}

void SongFoldersCard::FillFile(platform::ui::ListRow& row, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= files_.size())
        return;
    const auto& [path, reason] = files_[static_cast<std::size_t>(index)];
    row.FindLabel("Path")->SetText(path);
    row.FindLabel("Reason")->SetText(reason);
}

}  // namespace browse
