#pragma once

#include <string>

#include "core/AppControl.h"
#include "core/GlobalDataManager.h"
#include "core/PlayerPanel.h"
#include "platform/FrameLoop.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "recording/MicrophoneRecorder.h"
#include "recording/RecordStopSettingManager.h"
#include "shell/AppHost.h"
#include "shell/TutorManager.h"

namespace recording {

// The player panel, in front while a song plays: the selected song's title and artist, the
// record button, the first-run tutorial, and the app-wide flag of a running take. A take
// restarts the song and records the microphone beside it; it ends on a second press, or by
// itself once the song no longer plays while the panel is in front, and the review panel takes
// it from there. While a take runs the panel's header says so and the take's time counts up.
class PlayerManager : public core::PlayerPanel {
public:
    static constexpr const char* kTutorialShownKey = "ShowTutorPlayer";
    static constexpr const char* kHeaderPlaying = "Now playing";
    static constexpr const char* kHeaderRecording = "Recording";

    // The longest take, in seconds.
    static constexpr int maxRecSec = 300;

    // Shows the current song of `data`; `host` shows its toasts and the advert after a take.
    PlayerManager(platform::KeyValueStore& preferences, platform::Log& log,
                  core::AppControl& control, platform::FrameLoop& loop,
                  MicrophoneRecorder& recorder, RecordStopSettingManager& review,
                  core::GlobalDataManager& data, shell::AppHost& host);
    PlayerManager(const PlayerManager&) = delete;
    PlayerManager& operator=(const PlayerManager&) = delete;
    ~PlayerManager() override;

    // Set by the screen design.
    platform::ui::Animator* panel = nullptr;
    platform::ui::Label* titleText = nullptr;
    platform::ui::Label* artistText = nullptr;
    // The child overlay "SceneTutorrialPlayer".
    shell::TutorManager* tutorial = nullptr;
    // The record button's icon: it blinks red and white while a take runs.
    platform::ui::Image* iconRecord = nullptr;
    // The panel's header, and the running time of a take beside it, shown only during one.
    platform::ui::Label* headerText = nullptr;
    platform::ui::Label* recordTimeText = nullptr;

    // Seconds since the record icon last changed colour; kept from one take to the next.
    float delayRecIcon = 0.0f;

    // The record button: starts a take, or stops the running one.
    void RecordStartStop();

    // Opens the panel from the song list; the first opening shows the tutorial.
    void Show() override;
    // Slides the panel back up.
    void ShowUp() override;
    void Close() override;
    void CloseDown() override;
    // Shows the selected song, selecting the first catalogue song when none is.
    void UpdateTitle() override;

    // True while a take runs.
    bool IsRecord() const override { return isRecording_; }
    void IsRecord(bool recording) override { SetRecording(recording); }

    // Shows in the header whether a take runs, with its time.
    void ShowTakeState();
    // Whole seconds as "m:ss".
    static std::string TakeTime(int seconds);

private:
    void StartTake();
    void StopTake();
    // The per-frame watch over a running take while the panel is in front.
    void WatchTake(double frameSeconds);
    void ShowTutorialOnce();
    void SetRecording(bool recording);
    void ShowTakeTime();

    platform::KeyValueStore& preferences_;
    platform::Log& log_;
    core::AppControl& control_;
    platform::FrameLoop& loop_;
    MicrophoneRecorder& recorder_;
    RecordStopSettingManager& review_;
    core::GlobalDataManager& data_;
    shell::AppHost& host_;
    platform::UpdateHandle watch_ = 0;
    bool isRecording_ = false;
    // When the running take started, on the frame loop's clock.
    double takeStartedAt_ = 0.0;
    int takeSecondsShown_ = -1;
};

}  // namespace recording
