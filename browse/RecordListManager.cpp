/*
 * Fills the rows of the recordings list and plays the recording chosen in it. PlayItemRecord
 * starts the routine LoadItemRecord, which finds the file, waits for it to be read, decodes it and
 * ends in OnLoaded or OnLoadFailed. Those two set or clear the selection that OnFillItem compares
 * with when it fills a row. A change in playback only sets isPlayRecorder; a check on each frame
 * notices it and refreshes the visible rows. Start needs Scroll to be set and gives it the
 * callbacks that fill and measure rows.
 */
#include "browse/RecordListManager.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/WavReader.h"
#include "platform/ui/Button.h"

using core::AppControl;
using core::PlayerPanel;
using recording::ItemRecord;
using recording::RecordFolder;
using recording::RecordingsStore;
using recording::TakePlayback;
using shell::AppHost;

namespace browse {

namespace {

const std::string kCannotPlay = "Cannot play item record!!";

}  // namespace

RecordListManager::RecordListManager(platform::FrameLoop& loop, platform::FileRequests& files,
                                     const RecordFolder& folder, RecordingsStore& store,
                                     recording::TakeFactsStore& facts, midi::MidiPlayer& player,
                                     AppControl& control, platform::Log& log,
                                     PlayerPanel& playerPanel, AppHost& host)
    : playback(loop, player, log, kStartPauseSeconds),
      loop_(loop),
      files_(files),
      folder_(folder),
      store_(store),
      facts_(facts),
      control_(control),
      log_(log),
      player_(playerPanel),
      host_(host) {
    playback.onPlayingChanged = [this](bool playing) { isPlayRecorder = playing; };
    refresh_ = loop_.AddUpdate([this](double) { RefreshOnPlaybackChange(); });
}

RecordListManager::~RecordListManager() {
    // The update and the load routines use this object, so both are ended before its members go.
    loop_.RemoveUpdate(refresh_);
    for (const platform::RoutineHandle load : loads_)
        loop_.Stop(load);
}

void RecordListManager::Start() {
    Scroll->SetCallbacks([this](platform::ui::ListRow& row, int index) { OnFillItem(index, row); },
                         [this](int index) { return OnHeightItem(index); });
}

void RecordListManager::AttachSound(platform::AudioEngine& engine) {
    playback.AttachSound(engine);
}

void RecordListManager::Show() {
    control_.CameInFront(AppControl::PosCanvas::ListRecord);
    player_.IsRecord(false);
    StopPlay();
    panel->SetTrigger("Up");
}

void RecordListManager::Close() {
    // Also a take still waiting to start, which would play with the list gone.
    playback.Cancel();
    itemSongSelected = nullptr;
    itemSelected = -1;
    panel->SetTrigger("Down");
}

void RecordListManager::ChangeToListRecord() {
    store_.InitSaveRecord([this] {
        Scroll->RecycleAll();
        Scroll->Reset(static_cast<int>(store_.itemRecords.size()));
    });
}

void RecordListManager::StopPlay() {
    playback.Stop();
}

void RecordListManager::PlayItemRecord(int index, std::shared_ptr<ItemRecord> itemSong) {
    // Handles of loads that are over are dropped first, so the list does not grow with each
    // recording played. A load can fail before its first wait and be over as soon as it is
    // started; it is then not kept.
    std::erase_if(loads_, [this](platform::RoutineHandle load) { return !loop_.IsRunning(load); });
    const platform::RoutineHandle load = loop_.Start(LoadItemRecord(index, std::move(itemSong)));
    if (loop_.IsRunning(load))
        loads_.push_back(load);
}

void RecordListManager::UpdateVisible() {
    Scroll->RefreshVisible();
}

void RecordListManager::OnFillItem(int index, platform::ui::ListRow& row) {
    const auto& records = store_.itemRecords;
    // The sign is checked before the cast, which would turn -1 into a huge number.
    if (index < 0 || static_cast<std::size_t>(index) >= records.size() || !records[index])
        return;
    ItemOf(row).Init(index, records[index]);
    row.FindLabel("Score")->SetText(scoreOf ? scoreOf(records[index]->filePathRecorder) : "");
    // The selected row counts as playing only while the voice sounds, so a take still waiting to
    // start shows Play. Exactly one of the two buttons is active.
    const bool playing = playback.VoicePlaying() && index == itemSelected;
    row.FindAnimator("animPlaying")->SetBool("Play", playing);
    row.FindButton("Play")->SetActive(!playing);
    row.FindButton("Stop")->SetActive(playing);
}

float RecordListManager::OnHeightItem(int) const {
    return kRowHeight;
}

// The record is taken by value so that the routine keeps it alive during the wait, whatever
// happens to the store's list meanwhile.
platform::Routine RecordListManager::LoadItemRecord(int index,
                                                    std::shared_ptr<ItemRecord> itemSong) {
    StopPlay();
    std::string error;
    // A null record ends here with an error, so OnLoaded can use the record unchecked.
    const auto path = PlayablePath(itemSong.get(), error);
    if (!path) {
        OnLoadFailed(error);
        co_return;
    }
    const auto request = files_.Read(*path, RecordFolder::kMostTakeBytes);
    co_await platform::WaitFor(*request);
    auto take = LoadedTake(*request, error);
    if (!take) {
        OnLoadFailed(error);
        co_return;
    }
    OnLoaded(index, std::move(itemSong), std::move(take));
}

std::optional<std::filesystem::path> RecordListManager::PlayablePath(const ItemRecord* record,
                                                                     std::string& error) const {
    if (!playback.HasSound()) {
        error = "The recording cannot be played before the sound output is there";
        return std::nullopt;
    }
    if (record == nullptr) {
        error = "The row shows no recording";
        return std::nullopt;
    }
    // The name in the record is not used as a path by itself; one that TakePath gives no path for
    // is refused before a file is opened.
    auto path = folder_.TakePath(record->filePathRecorder);
    if (!path) {
        error = "The recording's take \"" + record->filePathRecorder +
                "\" is no file name in the recordings folder; it is not opened";
        return std::nullopt;
    }
    return path;
}

std::shared_ptr<const TakePlayback::Take> RecordListManager::LoadedTake(
    const platform::FileRequest& request, std::string& error) const {
    if (!request.Succeeded()) {
        error = request.Error();
        return nullptr;
    }
    auto take = std::make_shared<TakePlayback::Take>();
    if (!platform::WavReader::Decode(request.Bytes(), *take, error)) {
        error = request.Path().string() + ": " + error;
        return nullptr;
    }
    return take;
}

void RecordListManager::OnLoaded(int index, std::shared_ptr<ItemRecord> itemSong,
                                 std::shared_ptr<const TakePlayback::Take> take) {
    // Stops again, as another load may have started its take while this one waited for its file.
    StopPlay();
    std::string error;
    if (!playback.Start(std::move(take), control_.GetBytesFromRes(itemSong->fileMidi),
                        facts_.Of(itemSong->filePathRecorder).tuning,
                        {itemSong->volMidi, itemSong->volRecord}, itemSong->correction, error)) {
        OnLoadFailed(error);
        return;
    }
    // The selection is set only once Start has succeeded. The record is moved last, since the call
    // above reads its fields.
    itemSelected = index;
    itemSongSelected = std::move(itemSong);
}

void RecordListManager::OnLoadFailed(const std::string& error) {
    // The full reason goes to the log, while the toast shows the same short message for each
    // failure.
    log_.Error(error);
    itemSelected = -1;
    itemSongSelected = nullptr;
    host_.showToast(kCannotPlay);
}

void RecordListManager::RefreshOnPlaybackChange() {
    // While another screen is in front, the change is not noted as seen, so the rows are refreshed
    // once the list is back, if the flag still differs then.
    if (control_.InFront() != AppControl::PosCanvas::ListRecord ||
        isPlayRecorder == isPlayRecorderTemp)
        return;
    isPlayRecorderTemp = isPlayRecorder;
    UpdateVisible();
}

// Rows are reused for other recordings, so an item belongs to a row, by its address, and is made
// once; OnFillItem then gives it the record to show.
ItemSongRecord& RecordListManager::ItemOf(platform::ui::ListRow& row) {
    std::unique_ptr<ItemSongRecord>& item = items_[&row];
    if (!item)
        item = std::make_unique<ItemSongRecord>(row, *this, store_, facts_, folder_, log_);
    return *item;
}

}  // namespace browse
