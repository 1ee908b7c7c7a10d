/*
 * Fills a recycled list row with a song's texts and passes its buttons on to the playback control;
 * Init has to bind a song before Play is pressed, since the click handler dereferences it.
 */
#include "browse/SongItem.h"

#include <string>

#include "browse/ListSongManager.h"
#include "platform/ui/Button.h"
#include "shell/Api_Ads.h"

SongItem::SongItem(platform::ui::ListRow& row, AppControl& control)
    : title(row.FindLabel("Title")),
      artist(row.FindLabel("Artist")),
      number(row.FindLabel("Number")),
      control_(control) {
    row.FindButton("Play")->OnClick([this] { btnPlayClick(); });
    row.FindButton("Stop")->OnClick([this] { btnStopClick(); });
}

void SongItem::Init(ItemSong& itemS) {
    // Only the address is kept, so the song must outlive the binding.
    itemSong = &itemS;
    title->SetText(std::string(itemS.Title()));
    artist->SetText(std::string(itemS.Artist()));
    number->SetText(std::to_string(itemS.index));
}

void SongItem::btnPlayClick() {
    Api_Ads::InterstitialShowad();
    control_.PlaytSong(*itemSong);
}

void SongItem::btnStopClick() {
    control_.StopSong();
    ListSongManager::instance->UpdateListView();
}
