
namespace core {
#pragma once

// What the app controller and the other panels ask of the player panel: its moves, its title,
// and the app-wide flag of a running take.
class PlayerPanel {
public:
    virtual ~PlayerPanel() = default;

    // Comes in front from the song list ("In"), and says so to the controller.
    virtual void Show() = 0;
    // Slides back up ("Up"), and says so to the controller.
    virtual void ShowUp() = 0;
    // Goes ("Out"); a take's flag ends with it.
    virtual void Close() = 0;
    // Slides down ("Down"); a take's flag ends with it.
    virtual void CloseDown() = 0;
    // Shows the current song, taking the first catalogue song when none is.
    virtual void UpdateTitle() = 0;

    // True while a take runs.
    virtual bool IsRecord() const = 0;
    virtual void IsRecord(bool recording) = 0;
};

}  // namespace core
