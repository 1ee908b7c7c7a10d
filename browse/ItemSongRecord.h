#pragma once

#include <memory>

#include "platform/Log.h"
#include "platform/ui/Element.h"
#include "platform/ui/Label.h"
#include "platform/ui/RecyclingListView.h"
#include "recording/ItemRecord.h"
#include "recording/RecordFolder.h"
#include "recording/RecordingsStore.h"
#include "recording/TakeFactsStore.h"

namespace browse {

class RecordListManager;

// One row of the recordings list: a saved take's song, list number and date, with play, stop,
// settings and delete (after a confirmation on the row). The list recycles its row objects, so
// one ItemSongRecord shows many takes over time: the one bound at the last fill.
class ItemSongRecord {
public:
    // The artist line of a recording whose take file is gone; the row stays so that it can be
    // deleted, and playing it says it cannot be played.
    static constexpr const char* kTakeMissing = "Take missing";
    // The artist line of a recording of a song of the singer's own whose file is gone: the
    // take plays its voice alone.
    static constexpr const char* kSongMissing = "Song file gone: the voice plays alone";

    // Takes the row's labels "Title", "Artist", "Number" and "Date" and its confirmation panel
    // "delete_panel", and binds its buttons to `list`.
    ItemSongRecord(platform::ui::ListRow& row, RecordListManager& list,
                   recording::RecordingsStore& store, recording::TakeFactsStore& facts,
                   const recording::RecordFolder& folder, platform::Log& log);
    ItemSongRecord(const ItemSongRecord&) = delete;
    ItemSongRecord& operator=(const ItemSongRecord&) = delete;

    // Binds the take at list position `index`; a confirmation left open on the row closes. A
    // take whose file is gone is marked on the artist line.
    void Init(int index, std::shared_ptr<recording::ItemRecord> itemR);
    void btnPlayClick();
    void btnStoplick();
    void btnSettingClick();
    void btnExportClick();
    // Stops what plays and asks for a confirmation.
    void btnDeleteClick();
    void btnDeleteCancel();
    // Deletes the take's file, its record and its facts, saves the stores and lays the list out
    // again.
    void btnDeleteYes();

    std::shared_ptr<recording::ItemRecord> itemRecord;
    // The take's position in the store; -1 once it is deleted.
    int posItemRecord = -1;
    platform::ui::Label* title = nullptr;
    platform::ui::Label* artist = nullptr;
    platform::ui::Label* number = nullptr;
    platform::ui::Label* date = nullptr;
    platform::ui::Element* deletePanel = nullptr;

private:
    bool TakeIsThere(const recording::ItemRecord& record) const;
    // False for a song of the singer's own, named by its file's path, whose file is gone.
    static bool SongIsThere(const recording::ItemRecord& record);
    // False, with the reason in the log, when the take's file is there but cannot be deleted.
    bool DeleteTakeFile(const recording::ItemRecord& record);

    RecordListManager& list_;
    recording::RecordingsStore& store_;
    recording::TakeFactsStore& facts_;
    const recording::RecordFolder& folder_;
    platform::Log& log_;
};

}  // namespace browse
