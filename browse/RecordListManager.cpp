#include "browse/RecordListManager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/WavReader.h"
#include "platform/ui/Button.h"

namespace {

const std::string kPlayback = "PlayWithCorrection";
const std::string kStopCheck = "StopCheck";
const std::string kCannotPlay = "Cannot play item record!!";

// A stored value outside its range is held to it, and one that is no number taken as 0, with a
// warning, rather than played as it is.
float Held(float value, float least, float most, const char* what, platform::Log& log) {
    const float held = std::isnan(value) ? 0.0f : std::clamp(value, least, most);
    if (!(held == value))
        log.Warning(std::string("The recording's ") + what + " " + std::to_string(value) +
                    " is played as " + std::to_string(held));
    return held;
}

}  // namespace

RecordListManager::RecordListManager(platform::FrameLoop& loop, platform::FileRequests& files,
                                     const RecordFolder& folder, RecordingsStore& store,
                                     midi::MidiPlayer& player, AppControl& control,
                                     platform::Log& log, PlayerPanel& playerPanel, AppHost& host)
    : midiPlayer(player),
      loop_(loop),
      files_(files),
      folder_(folder),
      store_(store),
      control_(control),
      log_(log),
      player_(playerPanel),
      host_(host),
      routines_(loop) {
    refresh_ = loop_.AddUpdate([this](double) { RefreshOnPlaybackChange(); });
}

RecordListManager::~RecordListManager() {
    loop_.RemoveUpdate(refresh_);
    for (const platform::RoutineHandle load : loads_)
        loop_.Stop(load);
    routines_.StopAll();
}

void RecordListManager::Start() {
    Scroll->SetCallbacks([this](platform::ui::ListRow& row, int index) { OnFillItem(index, row); },
                         [this](int index) { return OnHeightItem(index); });
}

void RecordListManager::AttachSound(platform::AudioEngine& engine) {
    engine_ = &engine;
    voice_ = std::make_unique<platform::VoicePlayer>(engine);
    audioSource = voice_.get();
}

void RecordListManager::Show() {
    control_.CameInFront(AppControl::PosCanvas::ListRecord);
    player_.IsRecord(false);
    StopPlay();
    panel->SetTrigger("Up");
}

void RecordListManager::Close() {
    StopPlay();
    if (audioSource != nullptr) {
        std::string error;
        audioSource->SetTake(nullptr, error);
    }
    itemSongSelected = nullptr;
    itemSelected = -1;
    panel->SetTrigger("Down");
    routines_.Stop(kStopCheck);
}

void RecordListManager::ChangeToListRecord() {
    store_.InitSaveRecord([this] {
        Scroll->RecycleAll();
        Scroll->Reset(static_cast<int>(store_.itemRecords.size()));
        routines_.Stop(kStopCheck);
    });
}

void RecordListManager::StopPlay() {
    isPlayRecorder = false;
    if (VoicePlaying())
        audioSource->Stop();
    midiPlayer.Stop();
    routines_.Stop(kStopCheck);
}

void RecordListManager::PlayItemRecord(int index, std::shared_ptr<ItemRecord> itemSong) {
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
    if (index < 0 || static_cast<std::size_t>(index) >= records.size() || !records[index])
        return;
    ItemOf(row).Init(index, records[index]);
    const bool playing = VoicePlaying() && index == itemSelected;
    row.FindAnimator("animPlaying")->SetBool("Play", playing);
    row.FindButton("Play")->SetActive(!playing);
    row.FindButton("Stop")->SetActive(playing);
}

float RecordListManager::OnHeightItem(int) const {
    return kRowHeight;
}

platform::Routine RecordListManager::LoadItemRecord(int index,
                                                    std::shared_ptr<ItemRecord> itemSong) {
    StopPlay();
    std::string error;
    const auto path = PlayablePath(itemSong.get(), error);
    if (!path) {
        OnLoadFailed(error);
        co_return;
    }
    const auto request = files_.Read(*path);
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
    if (audioSource == nullptr) {
        error = "The recording cannot be played before the sound output is there";
        return std::nullopt;
    }
    if (record == nullptr) {
        error = "The row shows no recording";
        return std::nullopt;
    }
    auto path = folder_.TakePath(record->filePathRecorder);
    if (!path) {
        error = "The recording's take \"" + record->filePathRecorder +
                "\" is no file name in the recordings folder; it is not opened";
        return std::nullopt;
    }
    return path;
}

std::shared_ptr<const platform::VoicePlayer::Take> RecordListManager::LoadedTake(
    const platform::FileRequest& request, std::string& error) const {
    if (!request.Succeeded()) {
        error = request.Error();
        return nullptr;
    }
    auto take = std::make_shared<platform::VoicePlayer::Take>();
    if (!platform::WavReader::Decode(request.Bytes(), *take, error)) {
        error = request.Path().string() + ": " + error;
        return nullptr;
    }
    return take;
}

void RecordListManager::OnLoaded(int index, std::shared_ptr<ItemRecord> itemSong,
                                 std::shared_ptr<const platform::VoicePlayer::Take> take) {
    std::string error;
    if (!audioSource->SetTake(std::move(take), error)) {
        OnLoadFailed(error);
        return;
    }
    itemSelected = index;
    itemSongSelected = std::move(itemSong);
    audioSource->SetVolume(Held(itemSongSelected->volRecord, 0.0f, 1.0f, "voice volume", log_));
    midiPlayer.SetVolume(Held(itemSongSelected->volMidi, 0.0f, 1.0f, "music volume", log_));
    routines_.Start(kPlayback, PlayWithCorrection());
}

void RecordListManager::OnLoadFailed(const std::string& error) {
    log_.Error(error);
    itemSelected = -1;
    isPlayRecorder = false;
    itemSongSelected = nullptr;
    host_.showToast(kCannotPlay);
}

platform::Routine RecordListManager::PlayWithCorrection() {
    if (itemSongSelected == nullptr)
        co_return;
    StopPlay();
    co_await platform::WaitSeconds{kStartPauseSeconds};
    // The panel was closed meanwhile.
    if (itemSongSelected == nullptr)
        co_return;
    const float c = Held(itemSongSelected->correction, -kMostCorrectionSeconds,
                         kMostCorrectionSeconds, "correction", log_);
    // Placed when the first part is due; the later part keeps its distance to the sample.
    const std::int64_t base = engine_->GetMixer().Clock() + engine_->StartLeadFrames();
    const std::int64_t later = base + std::llround(std::fabs(c) * engine_->SampleRate());
    if (c == 0.0f) {
        isPlayRecorder = true;
        StartMusic(base);
        StartVoice(base);
        RestartStopCheck();
        co_return;
    }
    if (c > 0.0f) {
        StartVoice(base);
        co_await platform::WaitSeconds{c};
        if (itemSongSelected == nullptr)
            co_return;
        StartMusic(later);
    } else {
        StartMusic(base);
        co_await platform::WaitSeconds{-c};
        if (itemSongSelected == nullptr)
            co_return;
        StartVoice(later);
    }
    isPlayRecorder = true;
    RestartStopCheck();
}

platform::Routine RecordListManager::StopCheck() {
    for (;;) {
        co_await platform::WaitSeconds{kStopCheckSeconds};
        // Both playing, or both ended within the same half second, go on being watched.
        if (VoicePlaying() != midiPlayer.IsPlaying()) {
            StopPlay();
            co_return;
        }
    }
}

void RecordListManager::RestartStopCheck() {
    routines_.Start(kStopCheck, StopCheck());
}

void RecordListManager::StartMusic(std::int64_t frame) {
    const auto bytes = control_.GetBytesFromRes(itemSongSelected->fileMidi);
    midiPlayer.PlayAt(bytes.value_or(std::vector<std::uint8_t>{}), frame);
}

void RecordListManager::StartVoice(std::int64_t frame) {
    audioSource->StartAt(frame);
}

bool RecordListManager::VoicePlaying() const {
    return audioSource != nullptr && audioSource->IsPlaying();
}

void RecordListManager::RefreshOnPlaybackChange() {
    if (control_.InFront() != AppControl::PosCanvas::ListRecord ||
        isPlayRecorder == isPlayRecorderTemp)
        return;
    isPlayRecorderTemp = isPlayRecorder;
    UpdateVisible();
}

ItemSongRecord& RecordListManager::ItemOf(platform::ui::ListRow& row) {
    std::unique_ptr<ItemSongRecord>& item = items_[&row];
    if (!item)
        item = std::make_unique<ItemSongRecord>(row, *this, store_, folder_, log_);
    return *item;
}
