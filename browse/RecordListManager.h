#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browse/ItemSongRecord.h"
#include "core/AppControl.h"
#include "core/PlayerPanel.h"
#include "core/RecordListPanel.h"
#include "midi/MidiPlayer.h"
#include "platform/AudioEngine.h"
#include "platform/FileRequests.h"
#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/RecyclingListView.h"
#include "recording/ItemRecord.h"
#include "recording/RecordFolder.h"
#include "recording/RecordingsStore.h"
#include "recording/TakeFactsStore.h"
#include "recording/TakePlayback.h"
#include "shell/AppHost.h"

namespace browse {

// The recordings list: one row per saved take, in the order they were saved, numbered from 1. A
// take plays back as it was reviewed, through the panel's own take playback: the song and the
// voice at the take's volumes, with its correction between the two, the song with the tuning
// the take was sung to.
class RecordListManager : public core::RecordListPanel {
public:
    using OpenSettings =
        std::function<void(int position, std::shared_ptr<recording::ItemRecord> record)>;

    static constexpr float kRowHeight = 225.0f;
    // The pause between stopping what plays and starting the take.
    static constexpr double kStartPauseSeconds = 0.1;

    // `player` is the player panel whose take flag the list ends; `host` shows its toasts.
    RecordListManager(platform::FrameLoop& loop, platform::FileRequests& files,
                      const recording::RecordFolder& folder, recording::RecordingsStore& store,
                      recording::TakeFactsStore& facts, midi::MidiPlayer& midiPlayer,
                      core::AppControl& control, platform::Log& log, core::PlayerPanel& player,
                      shell::AppHost& host);
    RecordListManager(const RecordListManager&) = delete;
    RecordListManager& operator=(const RecordListManager&) = delete;
    ~RecordListManager() override;

    // Set by the screen design.
    platform::ui::Animator* panel = nullptr;
    platform::ui::RecyclingListView* Scroll = nullptr;
    // A row's settings button: opens the take at its position for editing.
    OpenSettings openSettings;
    // The score shown on a take's row, by the take's file name ("87 %"; empty for none).
    std::function<std::string(const std::string& take)> scoreOf;
    // A row's export button: exports the take under its stored settings.
    std::function<void(std::shared_ptr<const recording::ItemRecord> record)> exportRecord;

    // The panel's first frame: binds the list; it has no rows until ChangeToListRecord.
    void Start();
    // Makes the playback's voice player on the audio output, once there is one; until then no
    // take can be played.
    void AttachSound(platform::AudioEngine& engine);

    // Comes in front, ends a take's flag and stops whatever plays.
    void Show() override;
    // Stops the take, lets its voice go and goes away.
    void Close() override;
    // Lays the list out from the store once its first load is in, from the first row.
    void ChangeToListRecord() override;
    void StopPlay();
    // Loads the take's voice and plays it with its song; a take that cannot be loaded gives
    // the toast "Cannot play item record!!". Loads are not cancelled: of two quick taps, the
    // take loaded last plays.
    void PlayItemRecord(int index, std::shared_ptr<recording::ItemRecord> itemSong);
    // Fills the visible rows again.
    void UpdateVisible();

    void OnFillItem(int index, platform::ui::ListRow& row);
    float OnHeightItem(int index) const;

    // From the start of both parts of a take until it is stopped: the playback's IsPlaying.
    bool isPlayRecorder = false;
    // The value of isPlayRecorder the rows were last filled for.
    bool isPlayRecorderTemp = false;
    // The list position of the take played last; -1 when none.
    int itemSelected = -1;
    std::shared_ptr<recording::ItemRecord> itemSongSelected;
    recording::TakePlayback playback;

private:
    platform::Routine LoadItemRecord(int index, std::shared_ptr<recording::ItemRecord> itemSong);
    // Where the record's take is read from, or none with the reason in `error`: only a file
    // that RecordFolder names, and no pipe or device.
    std::optional<std::filesystem::path> PlayablePath(const recording::ItemRecord* record,
                                                      std::string& error) const;
    // The take's voice, or null with the reason in `error`.
    std::shared_ptr<const recording::TakePlayback::Take> LoadedTake(
        const platform::FileRequest& request, std::string& error) const;
    void OnLoaded(int index, std::shared_ptr<recording::ItemRecord> itemSong,
                  std::shared_ptr<const recording::TakePlayback::Take> take);
    void OnLoadFailed(const std::string& error);
    // Fills the rows again when playback started or stopped while the list is in front.
    void RefreshOnPlaybackChange();
    ItemSongRecord& ItemOf(platform::ui::ListRow& row);

    platform::FrameLoop& loop_;
    platform::FileRequests& files_;
    const recording::RecordFolder& folder_;
    recording::RecordingsStore& store_;
    recording::TakeFactsStore& facts_;
    core::AppControl& control_;
    platform::Log& log_;
    core::PlayerPanel& player_;
    shell::AppHost& host_;
    // Voice loads in flight; they run side by side.
    std::vector<platform::RoutineHandle> loads_;
    platform::UpdateHandle refresh_ = 0;
    std::map<platform::ui::ListRow*, std::unique_ptr<ItemSongRecord>> items_;
};

}  // namespace browse
