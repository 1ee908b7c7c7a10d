#pragma once

#include "core/AppControl.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Label.h"
#include "shell/TutorManager.h"

// The player panel, in front while a song plays: the selected song's title and artist, the
// record button, the first-run tutorial, and the app-wide flag of a running take.
class PlayerManager {
public:
    static constexpr const char* kTutorialShownKey = "ShowTutorPlayer";

    // The shared panel: the first one created.
    static PlayerManager* instance;

    PlayerManager(platform::KeyValueStore& preferences, platform::Log& log, AppControl& control);
    PlayerManager(const PlayerManager&) = delete;
    PlayerManager& operator=(const PlayerManager&) = delete;
    ~PlayerManager();

    // Set by the screen design.
    platform::ui::Animator* panel = nullptr;
    platform::ui::Label* titleText = nullptr;
    platform::ui::Label* artistText = nullptr;
    // The child overlay "SceneTutorrialPlayer".
    TutorManager* tutorial = nullptr;

    // The record button: starts a take, or stops the running one.
    void RecordStartStop();

    // Opens the panel from the song list; the first opening shows the tutorial.
    void Show();
    // Slides the panel back up.
    void ShowUp();
    void Close();
    void CloseDown();
    // Shows the selected song, selecting the first catalogue song when none is.
    void UpdateTitle();

    // True while a take runs.
    bool IsRecord() const { return isRecording_; }
    void IsRecord(bool recording) { isRecording_ = recording; }

private:
    void ShowTutorialOnce();

    platform::KeyValueStore& preferences_;
    platform::Log& log_;
    AppControl& control_;
    bool isRecording_ = false;
};
