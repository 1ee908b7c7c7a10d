#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browse/SongItem.h"
#include "core/AppControl.h"
#include "core/GlobalDataManager.h"
#include "core/SongListPanel.h"
#include "platform/FrameLoop.h"
#include "platform/KeyValueStore.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/TextInput.h"
#include "shell/AppHost.h"
#include "shell/TutorManager.h"

namespace browse {

// The song list, the app's home panel: every catalogue song in a recycling list, a search box
// that narrows it to the songs whose title or artist holds the typed text, and the first-run
// tutorial. Its rows mark the song that plays, and follow the current song as it changes.
class ListSongManager : public core::SongListPanel {
public:
    using ItemSong = core::GlobalDataManager::ItemSong;

    static constexpr float kRowHeight = 225.0f;
    static constexpr const char* kTutorialShownKey = "ShowTutorListSong";

    // Lists the catalogue of `data`; a row's Play asks `host` for an interstitial advert. The
    // rows' playing look follows the player from frame to frame.
    ListSongManager(platform::FrameLoop& loop, platform::KeyValueStore& preferences,
                    core::AppControl& control, core::GlobalDataManager& data, shell::AppHost& host);
    ListSongManager(const ListSongManager&) = delete;
    ListSongManager& operator=(const ListSongManager&) = delete;
    ~ListSongManager() override;

    // Set by the screen design.
    platform::ui::Animator* panel = nullptr;
    platform::ui::RecyclingListView* Scroll = nullptr;
    platform::ui::TextInput* objEditSearch = nullptr;
    platform::ui::Image* btnIconSeacrh = nullptr;
    // The search button's picture while the search is closed, and while it is open.
    std::array<std::string, 2> iconSearch;
    // The child overlay "SceneTutorrial".
    shell::TutorManager* tutorial = nullptr;
    // While this holds (a panel over the list that the tutorial would crowd), the first-run
    // tutorial waits; ShowHeldTutorial() brings it once the panel has gone.
    std::function<bool()> tutorialHeld;
    // Says, in place of the rows, why the catalogue could not be loaded.
    platform::ui::Label* catalogueMessage = nullptr;
    // A song's length in seconds, when known; a row shows it as it comes into view.
    std::function<std::optional<double>(const ItemSong&)> songLength;

    // The panel's first frame: binds the list and lays out one row per catalogue song loaded
    // so far.
    void Start();
    // Fills the list from the catalogue as it is now; an open search with text is run again.
    // A catalogue that could not be loaded is said so.
    void ShowCatalogue();
    // The same after the singer's own songs joined the catalogue or left it: rows that came at
    // the end are added below those on screen, which stay where they are.
    void CatalogueGrew();

    void Show() override;
    void Close() override;
    void ShowUp() override;
    void CloseDown() override;
    // The first-run tutorial that waited for its hold, while the list is in front.
    void ShowHeldTutorial();
    // Fills the visible rows again.
    void UpdateListView() override;
    // The search button: opens or closes the search.
    void ClickSearch();
    // Searches for the search box's text; runs on every change of it.
    void SerachSong();

    void OnFillItem(int index, platform::ui::ListRow& row);
    float OnHeightItem(int index) const;

    bool isSearch = false;
    std::vector<core::ItemSong*> itemSongsSearch;

private:
    void RunSearch(const std::string& search);
    void OpenSearch();
    void CloseSearch();
    void ListenToSearchBox();
    void ShowTutorialOnce();
    SongItem& SongItemOf(platform::ui::ListRow& row);
    // The catalogue number of the song the player plays; 0 while it plays none.
    std::int32_t PlayingSong() const;
    void FollowPlayer();

    platform::FrameLoop& loop_;
    platform::UpdateHandle playerFollower_ = 0;
    std::int32_t rowsPlaying_ = 0;  // the song the rows show playing, as PlayingSong()
    platform::KeyValueStore& preferences_;
    core::AppControl& control_;
    core::GlobalDataManager& data_;
    shell::AppHost& host_;
    core::SongSelection::Subscription selectionFollower_ = 0;
    bool listening_ = false;
    std::map<platform::ui::ListRow*, std::unique_ptr<SongItem>> songItems_;
};

}  // namespace browse
