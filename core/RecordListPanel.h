
namespace core {
#pragma once

// What the app controller asks of the recordings list: its moves and its rows.
class RecordListPanel {
public:
    virtual ~RecordListPanel() = default;

    // Comes in front and stops whatever plays.
    virtual void Show() = 0;
    // Stops the take it plays and goes away.
    virtual void Close() = 0;
    // Lays the list out from the saved recordings once they are loaded.
    virtual void ChangeToListRecord() = 0;
};

}  // namespace core
