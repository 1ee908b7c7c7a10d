#include "recording/PlayerManager.h"

#include "core/GlobalDataManager.h"

PlayerManager* PlayerManager::instance = nullptr;

PlayerManager::PlayerManager(platform::KeyValueStore& preferences, platform::Log& log,
                             AppControl& control)
    : preferences_(preferences), log_(log), control_(control) {
    if (instance == nullptr)
        instance = this;
}

PlayerManager::~PlayerManager() {
    if (instance == this)
        instance = nullptr;
}

void PlayerManager::RecordStartStop() {
    log_.Info("record button pressed: takes are not recorded yet");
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
    isRecording_ = false;
    panel->SetTrigger("Out");
}

void PlayerManager::CloseDown() {
    isRecording_ = false;
    panel->SetTrigger("Down");
}

void PlayerManager::UpdateTitle() {
    GlobalDataManager& data = *GlobalDataManager::intance;
    if (data.itemSelected == nullptr && !data.itemSongs.empty()) {
        data.itemSelected = &data.itemSongs.front();
        data.positionSong = 0;
    }
    // With an empty catalogue there is nothing to name.
    titleText->SetText(data.itemSelected ? std::string(data.itemSelected->Title()) : "");
    artistText->SetText(data.itemSelected ? std::string(data.itemSelected->Artist()) : "");
}

void PlayerManager::ShowTutorialOnce() {
    if (preferences_.GetInt(kTutorialShownKey) != 0)
        return;
    preferences_.SetInt(kTutorialShownKey, 1);
    tutorial->Show();
}
