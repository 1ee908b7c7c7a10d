
namespace core {
#pragma once

// What the app controller asks of the song list: its panel moves and a refresh of its rows.
class SongListPanel {
public:
    virtual ~SongListPanel() = default;

    // Comes in front ("In"), and says so to the controller.
    virtual void Show() = 0;
    // Slides back up ("Up"), and says so to the controller.
    virtual void ShowUp() = 0;
    virtual void Close() = 0;
    virtual void CloseDown() = 0;
    // Fills the visible rows again, so that they show the song that plays now.
    virtual void UpdateListView() = 0;
};

}  // namespace core
