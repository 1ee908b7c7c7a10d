#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/AppControl.h"
#include "core/GlobalDataManager.h"
#include "core/PlayerPanel.h"
#include "core/RecordListPanel.h"
#include "core/SongListPanel.h"
#include "core/SongResource.h"
#include "core/SongTuningStore.h"
#include "midi/MidiEvent.h"
#include "midi/MidiPlayer.h"
#include "platform/AppSettings.h"
#include "platform/ResourceStore.h"
#include "platform/ui/Animator.h"
#include "shell/AppHost.h"

namespace core {
class LyricsManager;
}  // namespace core

namespace controller {

// The app controller: it records which panel is in front, moves between the panels, and is the
// only component that selects catalogue songs and starts, toggles and steps them; the player
// panel restarts the current song through it when a take starts. The review panel and the
// recordings list play takes on the same MIDI player themselves. Whatever would change or stop
// the music is refused, with a toast, while a take is recorded.
class GameManager : public core::AppControl {
public:
    static constexpr int kTargetFrameRate = 60;
    static constexpr const char* kRecordingRunning = "Recording is running!";
    // The lyric resource of a song resource: named like it without ".mid".
    static std::string LyricResourceOf(const std::string& fileMidi);

    // `data` holds the catalogue and the current song, `tunings` how the singer has each song
    // played; `host` shows the toasts and adverts.
    GameManager(const platform::ResourceStore& resources, midi::MidiPlayer& player,
                core::LyricsManager& lyrics, platform::AppSettings& app,
                core::GlobalDataManager& data, core::SongTuningStore& tunings,
                shell::AppHost& host);
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // Set by the screen design: the animation controllers of the menu and the theme panel.
    platform::ui::Animator* canvasMenu = nullptr;
    platform::ui::Animator* canvasTheme = nullptr;
    // Set by the scene wiring before Start: the panels the controller moves.
    core::SongListPanel* songList = nullptr;
    core::PlayerPanel* playerPanel = nullptr;
    core::RecordListPanel* recordList = nullptr;

    // The words of a song of the singer's own, by its file; set by the scene wiring.
    std::function<std::string(const std::string& file)> ownWords;

    PosCanvas posCanvas = PosCanvas::Player;

    // The scene's start: shows the song list and feeds the lyric window from the player.
    void Start();

    void CameInFront(PosCanvas panel) override { posCanvas = panel; }
    PosCanvas InFront() const override { return posCanvas; }
    void PlaytSong(core::ItemSong& itemSong) override;
    void ReplaySong() override;
    // The play/stop control.
    void BtnPlayClick();
    void StopSong() override;
    // Stops the music, also during a take.
    void StopSongOnRecord();
    void NextSong();
    void PrevSong();
    bool IsPlayerPlaying() const override;
    midi::SongTuning TuningOf(const ItemSong& song) const override;
    midi::SongTuning Tuning() const override;
    // Remembers the tuning for the selected song, shows it on the song's row and plays the music
    // with it from now on, the song playing too; refused during a take, whose music holds the
    // tuning it started with.
    void SetTuning(const midi::SongTuning& tuning);

    std::optional<std::vector<std::uint8_t>> GetBytesFromRes(
        const std::string& fileMidi) const override {
        return core::SongResource::Bytes(resources_, fileMidi);
    }

    void ChangeToPlayerScene();
    // The now-playing control of the song list: back to the player without restarting.
    void ChangeToPlayerSceneFromPlay();
    void ChangeToListScene();
    void ChangeToListSceneFromPlayer();
    void ShowMenuCanvas();
    void CloseMenuCanvas();
    void ShowCanvasTheme();
    void CloseCanvasTheme();
    void ShowListRecordCanvas();
    void CloseListRecordCanvas();
    void AppClose();

    // The MIDI player's heard event: text and lyric events move the lyric window while the
    // player panel is in front.
    void NotesToPlay(std::span<const midi::MidiEvent> events);

    // The music volume, 0 to 1.
    float VolumePlayerMidi() const;
    void VolumePlayerMidi(float volume);

    midi::MidiPlayer& mIDIPlayer;
    core::LyricsManager& lyricsManager;

private:
    // True, after telling the user, while a take is recorded.
    bool RefusedDuringTake() const;
    void RaiseVolumeToFull();
    void PlaySelected();
    void LoadLyricsOfSelected();
    void PlayAtListPosition(std::size_t position);

    const platform::ResourceStore& resources_;
    platform::AppSettings& app_;
    core::GlobalDataManager& data_;
    core::SongTuningStore& tunings_;
    shell::AppHost& host_;
};

}  // namespace controller
