#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/GlobalDataManager.h"
#include "midi/SongTuning.h"

namespace core {

// What the panels ask of the app controller above them: they say which panel came in front and
// ask which one is, and play, stop or ask after the song through it.
class AppControl {
public:
    using ItemSong = GlobalDataManager::ItemSong;

    // Which panel is in front.
    enum class PosCanvas : std::int32_t {
        ListSong = 0,
        Player = 1,
        ListRecord = 2,
        StopPanel = 3,
        SettingPanel = 4,
        EditPanel = 5,
        MenuPanel = 6,
        ThemePanel = 7,
    };

    virtual ~AppControl() = default;

    virtual void CameInFront(PosCanvas panel) = 0;
    virtual PosCanvas InFront() const = 0;
    // Selects the song and plays it on the player panel, unless a take is recorded.
    virtual void PlaytSong(ItemSong& itemSong) = 0;
    // Stops the music, unless a take is recorded.
    virtual void StopSong() = 0;
    // Plays the selected song again from its start, also during a take.
    virtual void ReplaySong() = 0;
    virtual bool IsPlayerPlaying() const = 0;
    // How the song is played: as the singer chose it last, as written before that.
    virtual midi::SongTuning TuningOf(const ItemSong& song) const = 0;
    // The same for the selected song; as written while none is.
    virtual midi::SongTuning Tuning() const = 0;
    // The playable MIDI bytes of a song resource, or of a plain MIDI file named by its absolute
    // path; none when it is missing or empty.
    virtual std::optional<std::vector<std::uint8_t>> GetBytesFromRes(
        const std::string& fileMidi) const = 0;
};

}  // namespace core
