#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/PlayerPanel.h"
#include "midi/MidiPlayer.h"
#include "platform/FrameLoop.h"
#include "platform/ui/Label.h"
#include "shell/AppHost.h"

namespace recording {

// The player's key and tempo: a semitone down or up, 5 % slower or faster, and back to the song
// as written, shown in words a singer knows ("Key −2", "Tempo 90 %"), beside the time the song
// has left at the tempo chosen. A take is sung and reviewed in one key and at one tempo, so
// while one runs a change is refused with the toast "Recording is running!".
class TuningControl {
public:
    static constexpr const char* kRecordingRunning = "Recording is running!";

    // The selected song's length at its own tempo, when known.
    using SongSeconds = std::function<std::optional<double>()>;
    // Plays the selected song with the tuning from now on, and remembers it for the song.
    using SetTuning = std::function<void(const midi::SongTuning&)>;

    TuningControl(const midi::MidiPlayer& player, const core::PlayerPanel& panel,
                  shell::AppHost& host, platform::FrameLoop& loop, SongSeconds songSeconds,
                  SetTuning setTuning);
    TuningControl(const TuningControl&) = delete;
    TuningControl& operator=(const TuningControl&) = delete;
    ~TuningControl();

    // Set by the screen design.
    platform::ui::Label* keyText = nullptr;
    platform::ui::Label* tempoText = nullptr;
    platform::ui::Label* timeLeftText = nullptr;

    // A step down or up; nothing beyond -12 and +12 semitones, 50 % and 150 %.
    void KeyDown() { SetKey(player_.Tuning().key - 1); }
    void KeyUp() { SetKey(player_.Tuning().key + 1); }
    void TempoDown() { SetTempo(player_.Tuning().tempoPercent - midi::SongTuning::kTempoStep); }
    void TempoUp() { SetTempo(player_.Tuning().tempoPercent + midi::SongTuning::kTempoStep); }
    // The song as written.
    void Reset();
    // False when the value is not taken: out of range, or a take runs.
    bool SetKey(int semitones);
    bool SetTempo(int percent);

    const midi::SongTuning& Tuning() const { return player_.Tuning(); }

    // Writes the key, the tempo and the time left.
    void Show();

    // "Key 0", "Key +2", "Key −2" (with a minus sign).
    static std::string KeyWords(int semitones);
    // "Tempo 90 %".
    static std::string TempoWords(int percent);
    // Whole seconds, rounded up, as "3:05 left".
    static std::string TimeLeftWords(double seconds);

private:
    // False, after the toast, while a take runs.
    bool MayChange();
    void Change(const midi::SongTuning& tuning);
    void ShowTimeLeft();

    const midi::MidiPlayer& player_;
    const core::PlayerPanel& panel_;
    shell::AppHost& host_;
    platform::FrameLoop& loop_;
    SongSeconds songSeconds_;
    SetTuning setTuning_;
    platform::UpdateHandle update_ = 0;
    std::string timeLeftShown_;
};

}  // namespace recording
