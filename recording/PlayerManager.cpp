/*
 * Runs a take from the record button to the review: StartTake starts the recorder and then replays
 * the song, and StopTake stops the song and hands over to the review panel. WatchTake, called each
 * frame, keeps the time current and ends the take when the song has stopped. Changes of
 * isRecording_ go through SetRecording, which keeps the header in step with the flag.
 */
#include "recording/PlayerManager.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

using core::AppControl;
using core::GlobalDataManager;
using core::ItemSong;
using shell::AppHost;

namespace recording {

namespace {
// The blink compares the icon with kWhite, so any other colour turns white at the next change.
const platform::ui::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const platform::ui::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

PlayerManager::PlayerManager(platform::KeyValueStore& preferences, platform::Log& log,
                             AppControl& control, platform::FrameLoop& loop,
                             MicrophoneRecorder& recorder, RecordStopSettingManager& review,
                             GlobalDataManager& data, AppHost& host)
    : preferences_(preferences),
      log_(log),
      control_(control),
      loop_(loop),
      recorder_(recorder),
      review_(review),
      data_(data),
      host_(host) {
    watch_ = loop_.AddUpdate([this](double frameSeconds) { WatchTake(frameSeconds); });
}

PlayerManager::~PlayerManager() {
    // The update holds this object's pointer, so it must not outlive it.
    loop_.RemoveUpdate(watch_);
}

void PlayerManager::RecordStartStop() {
    if (isRecording_)
        StopTake();
    else
        StartTake();
}

void PlayerManager::StartTake() {
    // The recorder first: without its folder or a microphone nothing changes, and the song
    // plays on.
    std::string refusal;
    if (!recorder_.StartRecording(maxRecSec, refusal)) {
        host_.showToast(refusal);
        return;
    }
    std::error_code error;
    // Done only after the recorder has agreed, so a refused start leaves the previous take's file
    // alone. A file that does not exist is no error here and logs nothing.
    std::filesystem::remove(recorder_.TakeFile(RecordStopSettingManager::kTempTake), error);
    if (error)
        log_.Warning("The last temporary take could not be removed: " + error.message());
    control_.ReplaySong();
    // Must be set before SetRecording, which shows the elapsed time at once.
    takeStartedAt_ = loop_.Now();
    SetRecording(true);
    host_.showToast("Recorder Started..");
}

void PlayerManager::StopTake() {
    // Before the song's stop, which is refused while a take runs.
    SetRecording(false);
    // The blink may have left the icon white.
    iconRecord->SetColor(kRed);
    control_.StopSong();
    host_.InterstitialShowad();
    review_.OnStopRecorder();
}

void PlayerManager::WatchTake(double frameSeconds) {
    // The time goes on counting while another panel is in front; the blink and the automatic stop
    // below wait until this one is back.
    if (isRecording_)
        ShowTakeTime();
    if (control_.InFront() != AppControl::PosCanvas::Player || !isRecording_)
        return;
    if (!control_.IsPlayerPlaying()) {
        StopTake();
        // Leaves before the blink, so the red set by StopTake stays.
        return;
    }
    delayRecIcon += static_cast<float>(frameSeconds);
    if (delayRecIcon > 1.0f) {
        delayRecIcon = 0.0f;
        iconRecord->SetColor(iconRecord->GetColor() == kWhite ? kRed : kWhite);
    }
}

void PlayerManager::Show() {
    control_.CameInFront(AppControl::PosCanvas::Player);
    panel->SetTrigger("In");
    UpdateTitle();
    ShowTutorialOnce();
}

void PlayerManager::ShowUp() {
    control_.CameInFront(AppControl::PosCanvas::Player);
    UpdateTitle();
    panel->SetTrigger("Up");
}

void PlayerManager::Close() {
    SetRecording(false);
    panel->SetTrigger("Out");
}

void PlayerManager::CloseDown() {
    SetRecording(false);
    panel->SetTrigger("Down");
}

void PlayerManager::SetRecording(bool recording) {
    // The labels are touched only when the flag really changes, so closing the panel without a
    // take leaves the header as it is.
    const bool changed = recording != isRecording_;
    isRecording_ = recording;
    if (changed)
        ShowTakeState();
}

void PlayerManager::ShowTakeState() {
    headerText->SetText(isRecording_ ? kHeaderRecording : kHeaderPlaying);
    recordTimeText->SetActive(isRecording_);
    // No elapsed second is -1, so the first ShowTakeTime of a take writes its text even if the
    // last take ended on the same second.
    takeSecondsShown_ = -1;
    if (isRecording_)
        ShowTakeTime();
}

void PlayerManager::ShowTakeTime() {
    // A hair over, so that a second made of frames counts as a whole one.
    const int seconds = static_cast<int>(std::floor(loop_.Now() - takeStartedAt_ + 1e-6));
    // Called each frame, but the label is set only once a second.
    if (seconds == takeSecondsShown_)
        return;
    takeSecondsShown_ = seconds;
    recordTimeText->SetText(TakeTime(seconds));
}

std::string PlayerManager::TakeTime(int seconds) {
    char text[32];
    // 125 gives "2:05" and 300 gives "5:00"; minutes are not carried into hours.
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

void PlayerManager::UpdateTitle() {
    data_.SelectFirstSongIfNone();
    // With an empty catalogue there is nothing to name.
    const ItemSong* song = data_.itemSelected();
    titleText->SetText(song ? std::string(song->Title()) : "");
    artistText->SetText(song ? std::string(song->Artist()) : "");
}

void PlayerManager::ShowTutorialOnce() {
    if (preferences_.GetInt(kTutorialShownKey) != 0)
        return;
    // Stored before the tutorial opens, so it counts as shown even if the singer leaves it early.
    preferences_.SetInt(kTutorialShownKey, 1);
    tutorial->Show();
}

}  // namespace recording
