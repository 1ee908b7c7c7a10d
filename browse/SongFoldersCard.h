#pragma once

#include <functional>
#include <map>
#include <string>

#include "browse/OwnSongFolders.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RecyclingListView.h"

namespace browse {

// The singer's song folders on screen: the card that lists them, each with its songs and the
// files that could not be read, the card of those files with their reasons, and the strip on
// the song list that shows a scan's progress.
class SongFoldersCard {
public:
    static constexpr float kFolderRowHeight = 260.0f;
    static constexpr float kFileRowHeight = 150.0f;

    explicit SongFoldersCard(OwnSongFolders& folders);
    SongFoldersCard(const SongFoldersCard&) = delete;
    SongFoldersCard& operator=(const SongFoldersCard&) = delete;

    // Set by the screen design. The folder rows have the labels "Path", "Songs" and
    // "Unreadable" and the buttons "ShowUnreadable" and "Remove"; the file rows the labels
    // "Path" and "Reason".
    platform::ui::Element* card = nullptr;
    platform::ui::RecyclingListView* folderList = nullptr;
    platform::ui::Label* note = nullptr;
    platform::ui::Element* unreadableCard = nullptr;
    platform::ui::Label* unreadableTitle = nullptr;
    platform::ui::RecyclingListView* fileList = nullptr;
    platform::ui::Element* scanStrip = nullptr;
    platform::ui::Label* scanText = nullptr;
    platform::ui::Image* scanBar = nullptr;

    // Binds the lists; from now on the card follows the folders.
    void Start();
    void Open();
    void Close();
    // Opens the files of the folder that could not be read.
    void ShowUnreadable(std::size_t folder);
    void CloseUnreadable();
    // The progress of the running scan in words: "Reading your songs: 120 of 5,000", or
    // nothing when none runs.
    static std::string ProgressLine(const OwnSongFolders& folders);

    // Shows the folders, their counts and the scan as they are now.
    void Refresh();

private:
    void FillFolder(platform::ui::ListRow& row, int index);
    void FillFile(platform::ui::ListRow& row, int index);
    void TakeUnreadable();

    OwnSongFolders& folders_;
    std::vector<OwnSongFolders::Folder> shown_;
    // The folder each row object shows, for its buttons.
    std::map<platform::ui::ListRow*, std::size_t> rowFolder_;
    std::size_t unreadableFolder_ = 0;
    // The files of that folder that could not be read, and why.
    std::vector<std::pair<std::string, std::string>> files_;
};

}  // namespace browse
