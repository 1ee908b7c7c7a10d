/*
 * Ties one row of the recordings list to a stored recording: the constructor wires the row's
 * buttons, and Init fills the labels and keeps the record with its index for later clicks.
 * Playing, stopping, settings and export are passed on to the list. A confirmed deletion is
 * carried out here, on the take file, the stored records and the take's facts.
 */
#include "browse/ItemSongRecord.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "browse/RecordListManager.h"
#include "platform/ui/Button.h"

using recording::ItemRecord;
using recording::RecordFolder;
using recording::RecordingsStore;

namespace browse {

ItemSongRecord::ItemSongRecord(platform::ui::ListRow& row, RecordListManager& list,
                               RecordingsStore& store, recording::TakeFactsStore& facts,
                               const RecordFolder& folder, platform::Log& log)
    : title(row.FindLabel("Title")),
      artist(row.FindLabel("Artist")),
      number(row.FindLabel("Number")),
      date(row.FindLabel("Date")),
      deletePanel(row.FindElement("delete_panel")),
      list_(list),
      store_(store),
      facts_(facts),
      folder_(folder),
      log_(log) {
    // The handlers capture this object's address, so it must neither move nor die while the row
    // can still be clicked.
    row.FindButton("Play")->OnClick([this] { btnPlayClick(); });
    row.FindButton("Stop")->OnClick([this] { btnStoplick(); });
    row.FindButton("Setting")->OnClick([this] { btnSettingClick(); });
    row.FindButton("Export")->OnClick([this] { btnExportClick(); });
    row.FindButton("Delete")->OnClick([this] { btnDeleteClick(); });
    row.FindButton("delete_panel/Yes")->OnClick([this] { btnDeleteYes(); });
    row.FindButton("delete_panel/Cancel")->OnClick([this] { btnDeleteCancel(); });
}

void ItemSongRecord::Init(int index, std::shared_ptr<ItemRecord> itemR) {
    itemRecord = std::move(itemR);
    posItemRecord = index;
    title->SetText(itemRecord->title);
    // A missing take hides a missing song: when both files are gone, the row shows kTakeMissing.
    artist->SetText(!TakeIsThere(*itemRecord)   ? kTakeMissing
                    : !SongIsThere(*itemRecord) ? kSongMissing
                                                : itemRecord->artist);
    number->SetText(std::to_string(index + 1));
    date->SetText(itemRecord->dateTime);
    // Closes a confirmation opened for an earlier record, so that Yes cannot hit the new one.
    deletePanel->SetActive(false);
}

void ItemSongRecord::btnPlayClick() {
    list_.PlayItemRecord(posItemRecord, itemRecord);
}

void ItemSongRecord::btnStoplick() {
    list_.StopPlay();
}

void ItemSongRecord::btnSettingClick() {
    list_.StopPlay();
    if (list_.openSettings)
        list_.openSettings(posItemRecord, itemRecord);
}

void ItemSongRecord::btnExportClick() {
    if (list_.exportRecord && itemRecord)
        list_.exportRecord(itemRecord);
}

void ItemSongRecord::btnDeleteClick() {
    list_.StopPlay();
    deletePanel->SetActive(true);
}

void ItemSongRecord::btnDeleteCancel() {
    deletePanel->SetActive(false);
}

// The file goes first, so a failed removal leaves record and facts intact. Erasing index 1 of 4
// moves the records at 2 and 3 down by one, so rows holding those indexes need a new Init.
void ItemSongRecord::btnDeleteYes() {
    auto& records = store_.itemRecords;
    if (posItemRecord < 0 || static_cast<std::size_t>(posItemRecord) >= records.size())
        return;
    const auto at = records.begin() + posItemRecord;
    if (!DeleteTakeFile(**at))
        return;
    // Copied before the erase, which may destroy the record that owns the name.
    const std::string take = (*at)->filePathRecorder;
    records.erase(at);
    store_.SaveDataRecord();
    facts_.Remove(take);
    // A further Yes now fails the range check until Init sets a new index.
    posItemRecord = -1;
    list_.ChangeToListRecord();
}

bool ItemSongRecord::TakeIsThere(const ItemRecord& record) const {
    const auto path = folder_.TakePath(record.filePathRecorder);
    std::error_code fault;
    return path && std::filesystem::is_regular_file(*path, fault);
}

bool ItemSongRecord::SongIsThere(const ItemRecord& record) {
    const std::filesystem::path song(record.fileMidi);
    std::error_code fault;
    // A relative song path counts as there without a look at the disk; only absolute ones are
    // checked.
    return !song.is_absolute() || std::filesystem::is_regular_file(song, fault);
}

bool ItemSongRecord::DeleteTakeFile(const ItemRecord& record) {
    const auto path = folder_.TakePath(record.filePathRecorder);
    if (!path) {
        // The record came from a file; such a name never leads to a file outside the folder.
        log_.Warning("The recording's take \"" + record.filePathRecorder +
                     "\" is no file name in the recordings folder; only its record is deleted");
        return true;
    }
    std::error_code fault;
    // A take already gone still lets its record go.
    if (!std::filesystem::exists(std::filesystem::symlink_status(*path, fault)))
        return true;
    std::filesystem::remove(*path, fault);
    if (fault) {
        log_.Error("Cannot delete the take " + path->string() + ": " + fault.message() +
                   "; the recording is kept");
        return false;
    }
    return true;
}

}  // namespace browse
