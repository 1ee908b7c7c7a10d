#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "midi/MidiPlayer.h"
#include "midi/SongTuning.h"
#include "platform/AudioEngine.h"
#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/Routines.h"
#include "platform/VoicePlayer.h"

namespace recording {

// Plays a take with its song: the song on the app's MIDI player and the voice on this
// playback's own voice player, each at its volume, with a timing correction between the two. A
// positive correction starts the voice first and the music that many seconds later, a negative
// one the music first. Both parts start from their beginnings with their first samples placed
// on the mixer's clock, so the correction is exact to the sample although the waits end on
// frames. While both play, a check every half second stops the part still playing once the
// other has ended, and the playback ends there (also when both ended within the half second).
//
// Volumes and corrections often come from a stored record; they are held to their range here:
// volumes to 0..1, a correction to an hour either way, a value that is no number to 0, each
// with a warning in the log.
class TakePlayback {
public:
    using Take = platform::VoicePlayer::Take;
    using Song = std::optional<std::vector<std::uint8_t>>;
    // Factors where 1 is full volume.
    struct Volumes {
        float music = 1.0f;
        float voice = 1.0f;
    };

    static constexpr double kEndCheckSeconds = 0.5;
    static constexpr float kMostCorrectionSeconds = 3600.0f;

    // `startPause`: the seconds from a start to its first part.
    TakePlayback(platform::FrameLoop& loop, midi::MidiPlayer& midiPlayer, platform::Log& log,
                 double startPause);
    TakePlayback(const TakePlayback&) = delete;
    TakePlayback& operator=(const TakePlayback&) = delete;

    // Makes the voice player on the audio output; nothing plays before this.
    void AttachSound(platform::AudioEngine& engine);
    bool HasSound() const { return voice_ != nullptr; }

    // Sets the volumes at once; after the start pause, stops what still plays and plays the
    // take and the song `correction` seconds apart, the song with the tuning the take was sung
    // to. A start still waiting is replaced. Without a song the voice plays alone, with a
    // warning. False, with the reason in `error`, before AttachSound or for a take the voice
    // player cannot play.
    bool Start(std::shared_ptr<const Take> take, Song song, const midi::SongTuning& tuning,
               Volumes volumes, float correction, std::string& error);
    // Stops the voice, the MIDI player (whatever it plays) and the end check. A start still
    // waiting goes on: when its wait ends it starts what is due.
    void Stop();
    // Stops everything, a start still waiting too, and lets the take go.
    void Cancel();
    void SetVolumes(Volumes volumes);

    // From the start of the second part until a stop, or the end check finding a part ended.
    bool IsPlaying() const { return playing_; }
    bool VoicePlaying() const;
    bool MusicPlaying() const { return midiPlayer_.IsPlaying(); }
    // The mixer clock frame of the first sample of the part the last start played first; -1
    // until that start placed it.
    std::int64_t FirstFrame() const { return firstFrame_; }
    // The voice player; only once there is sound.
    const platform::VoicePlayer& Voice() const { return *voice_; }

    // Told each time IsPlaying changes.
    std::function<void(bool playing)> onPlayingChanged;

private:
    platform::Routine PlayWithCorrection(Song song, midi::SongTuning tuning, float correction);
    // Stops the take once a part has ended; without music, once the voice has.
    platform::Routine EndCheck(bool withMusic);
    void StartMusic(const Song& song, const midi::SongTuning& tuning, std::int64_t frame);
    void SetPlaying(bool playing);
    float Held(float value, float least, float most, const char* what);

    midi::MidiPlayer& midiPlayer_;
    platform::Log& log_;
    const double startPause_;
    platform::AudioEngine* engine_ = nullptr;
    std::unique_ptr<platform::VoicePlayer> voice_;
    bool playing_ = false;
    std::int64_t firstFrame_ = -1;
    // Last, so that the routines end before what they use goes away.
    platform::Routines routines_;
};

}  // namespace recording
