/*
 * Changes the song's key and tempo and keeps three texts in step with the player. A change copies
 * the player's present tuning, alters it and passes it to `setTuning_`; Show then reads the player
 * again, so the texts give what it holds and not what was asked for. The time left is also
 * refreshed by an update on the frame loop.
 */
#include "recording/TuningControl.h"

#include <cmath>
#include <cstdio>

namespace recording {

using midi::SongTuning;

TuningControl::TuningControl(const midi::MidiPlayer& player, const core::PlayerPanel& panel,
                             shell::AppHost& host, platform::FrameLoop& loop,
                             SongSeconds songSeconds, SetTuning setTuning)
    : player_(player),
      panel_(panel),
      host_(host),
      loop_(loop),
      songSeconds_(std::move(songSeconds)),
      setTuning_(std::move(setTuning)) {
    update_ = loop_.AddUpdate([this](double) { ShowTimeLeft(); });
}

TuningControl::~TuningControl() {
    // The update captures `this`, so it must not outlive the control.
    loop_.RemoveUpdate(update_);
}

bool TuningControl::MayChange() {
    if (!panel_.IsRecord())
        return true;
    host_.showToast(kRecordingRunning);
    return false;
}

bool TuningControl::SetKey(int semitones) {
    // The range is tested first, so a key out of range is refused without the toast about the
    // recording.
    if (!SongTuning::KeyAllowed(semitones) || !MayChange())
        return false;
    SongTuning tuning = player_.Tuning();
    tuning.key = semitones;
    Change(tuning);
    return true;
}

bool TuningControl::SetTempo(int percent) {
    if (!SongTuning::TempoAllowed(percent) || !MayChange())
        return false;
    SongTuning tuning = player_.Tuning();
    tuning.tempoPercent = percent;
    Change(tuning);
    return true;
}

void TuningControl::Reset() {
    if (!MayChange())
        return;
    SongTuning tuning = player_.Tuning();
    // Only key and tempo go back to their defaults; whatever else the tuning holds is kept.
    tuning.key = SongTuning{}.key;
    tuning.tempoPercent = SongTuning{}.tempoPercent;
    Change(tuning);
}

void TuningControl::Change(const SongTuning& tuning) {
    setTuning_(tuning);
    Show();
}

void TuningControl::Show() {
    if (keyText != nullptr)
        keyText->SetText(KeyWords(player_.Tuning().key));
    if (tempoText != nullptr)
        tempoText->SetText(TempoWords(player_.Tuning().tempoPercent));
    ShowTimeLeft();
}

void TuningControl::ShowTimeLeft() {
    if (timeLeftText == nullptr)
        return;
    std::string words;
    if (player_.IsPlaying()) {
        words = TimeLeftWords(player_.SecondsLeft());
    } else if (const std::optional<double> seconds = songSeconds_ ? songSeconds_() : std::nullopt) {
        // While nothing plays, the song's full length at the present tempo is shown: 180 s at 120
        // % give 150 s.
        words = TimeLeftWords(*seconds * 100.0 / player_.Tuning().tempoPercent);
    }
    // This runs on every frame, so the text is set only when its words change.
    if (words == timeLeftShown_)
        return;
    timeLeftShown_ = words;
    timeLeftText->SetText(words);
}

std::string TuningControl::KeyWords(int semitones) {
    if (semitones == 0)
        return "Key 0";
    // The sign is written separately, so the number goes in without its own: -3 gives one minus
    // sign and a 3.
    return (semitones > 0 ? "Key +" : "Key \u2212") + std::to_string(std::abs(semitones));
}

std::string TuningControl::TempoWords(int percent) {
    return "Tempo " + std::to_string(percent) + " %";
}

std::string TuningControl::TimeLeftWords(double seconds) {
    // Rounds up, so 59.2 s show as "1:00 left" and 0:00 appears only at the end. The tiny amount
    // taken off keeps a rounding error just above 60 from showing 1:01.
    const long whole = std::lround(std::ceil(std::max(seconds, 0.0) - 1e-9));
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld left", whole / 60, whole % 60);
    return text;
}

}  // namespace recording
