#pragma once

#include <optional>
#include <string>

#include "core/AppControl.h"
#include "core/GlobalDataManager.h"
#include "core/SongListPanel.h"
#include "platform/ui/Label.h"
#include "platform/ui/RecyclingListView.h"
#include "shell/AppHost.h"

namespace browse {

// One row of the song list. The list recycles its row objects, so one SongItem shows many
// songs over time: the one bound at the last fill.
class SongItem {
public:
    using ItemSong = core::GlobalDataManager::ItemSong;

    // Takes the row's labels "Title", "Artist", "Number", "Length" and "Tuning" (how the singer
    // has the song played, when not as written) and binds its "Play" and "Stop" buttons to the
    // songs of `control`; a Play asks `host` for an interstitial advert, a Stop refreshes the rows
    // of `list`.
    SongItem(platform::ui::ListRow& row, core::AppControl& control, shell::AppHost& host,
             core::SongListPanel& list);
    SongItem(const SongItem&) = delete;
    SongItem& operator=(const SongItem&) = delete;

    // Shows the song, with its length in seconds when known.
    void Init(core::ItemSong& itemS, std::optional<double> seconds = std::nullopt);
    // Seconds, rounded up to whole ones, as "m:ss".
    static std::string LengthWords(double seconds);
    // Plays the bound song on the player panel, after an interstitial advert request.
    void btnPlayClick();
    void btnStopClick();

    platform::ui::Label* title = nullptr;
    platform::ui::Label* artist = nullptr;
    platform::ui::Label* number = nullptr;
    platform::ui::Label* tuning = nullptr;
    platform::ui::Label* length = nullptr;
    core::ItemSong* itemSong = nullptr;

private:
    core::AppControl& control_;
    shell::AppHost& host_;
    core::SongListPanel& list_;
};

}  // namespace browse
