/*
 * Fills one row of the song list and turns its two buttons into calls on AppControl; Init must
 * have bound a song before Play is pressed, since btnPlayClick follows itemSong.
 */
#include "browse/SongItem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/SongTuningText.h"
#include "platform/ui/Button.h"

using core::AppControl;
using core::ItemSong;
using core::SongListPanel;
using shell::AppHost;

namespace browse {

SongItem::SongItem(platform::ui::ListRow& row, AppControl& control, AppHost& host,
                   SongListPanel& list)
    : title(row.FindLabel("Title")),
      artist(row.FindLabel("Artist")),
      number(row.FindLabel("Number")),
      tuning(row.FindLabel("Tuning")),
      length(row.FindLabel("Length")),
      control_(control),
      host_(host),
      list_(list) {
    row.FindButton("Play")->OnClick([this] { btnPlayClick(); });
    row.FindButton("Stop")->OnClick([this] { btnStopClick(); });
}

void SongItem::Init(ItemSong& itemS, std::optional<double> seconds) {
    // Keeps a pointer, not a copy, so the song has to stay alive while this row shows it.
    itemSong = &itemS;
    title->SetText(std::string(itemS.Title()));
    artist->SetText(std::string(itemS.Artist()));
    number->SetText(std::to_string(itemS.index));
    tuning->SetText(core::TuningText(control_.TuningOf(itemS)));
    if (length != nullptr)
        length->SetText(seconds ? LengthWords(*seconds) : "");
}

std::string SongItem::LengthWords(double seconds) {
    // The tiny subtraction keeps a rounding error from adding a second: 61.0000000001 stays 1:01,
    // while 61.2 becomes 1:02.
    const long whole = std::lround(std::ceil(std::max(seconds, 0.0) - 1e-9));
    char text[24];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

void SongItem::btnPlayClick() {
    host_.InterstitialShowad();
    control_.PlaytSong(*itemSong);
}

void SongItem::btnStopClick() {
    // Stops first, so that the rows are refilled after the song has ended.
    control_.StopSong();
    list_.UpdateListView();
}

}  // namespace browse
