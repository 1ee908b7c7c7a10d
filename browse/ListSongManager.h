#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "browse/SongItem.h"
#include "core/AppControl.h"
#include "core/GlobalDataManager.h"
#include "platform/KeyValueStore.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/TextInput.h"
#include "shell/TutorManager.h"

// The song list, the app's home panel: every catalogue song in a recycling list, a search box
// that narrows it to the songs whose title or artist holds the typed text, and the first-run
// tutorial.
class ListSongManager {
public:
    using ItemSong = GlobalDataManager::ItemSong;

    static constexpr float kRowHeight = 225.0f;
    static constexpr const char* kTutorialShownKey = "ShowTutorListSong";

    // The shared panel: the first one created.
    static ListSongManager* instance;

    ListSongManager(platform::KeyValueStore& preferences, AppControl& control);
    ListSongManager(const ListSongManager&) = delete;
    ListSongManager& operator=(const ListSongManager&) = delete;
    ~ListSongManager();

    // Set by the screen design.
    platform::ui::Animator* panel = nullptr;
    platform::ui::RecyclingListView* Scroll = nullptr;
    platform::ui::TextInput* objEditSearch = nullptr;
    platform::ui::Image* btnIconSeacrh = nullptr;
    // The search button's picture while the search is closed, and while it is open.
    std::array<std::string, 2> iconSearch;
    // The child overlay "SceneTutorrial".
    TutorManager* tutorial = nullptr;
    // Says, in place of the rows, why the catalogue could not be loaded.
    platform::ui::Label* catalogueMessage = nullptr;

    // The panel's first frame: binds the list and lays out one row per catalogue song loaded
    // so far.
    void Start();
    // Fills the list from the catalogue as it is now; an open search with text is run again.
    // A catalogue that could not be loaded is said so.
    void ShowCatalogue();

    void Show();
    void Close();
    void ShowUp();
    void CloseDown();
    // Fills the visible rows again.
    void UpdateListView();
    // The search button: opens or closes the search.
    void ClickSearch();
    // Searches for the search box's text; runs on every change of it.
    void SerachSong();

    void OnFillItem(int index, platform::ui::ListRow& row);
    float OnHeightItem(int index) const;

    bool isSearch = false;
    std::vector<ItemSong*> itemSongsSearch;

private:
    void RunSearch(const std::string& search);
    void OpenSearch();
    void CloseSearch();
    void ListenToSearchBox();
    void ShowTutorialOnce();
    SongItem& SongItemOf(platform::ui::ListRow& row);

    platform::KeyValueStore& preferences_;
    AppControl& control_;
    bool listening_ = false;
    std::map<platform::ui::ListRow*, std::unique_ptr<SongItem>> songItems_;
};
