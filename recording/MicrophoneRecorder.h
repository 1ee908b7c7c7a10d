#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "pitch/PitchTracker.h"
#include "platform/AudioEngine.h"
#include "platform/CaptureClip.h"
#include "platform/FrameLoop.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Microphone.h"
#include "platform/Routines.h"
#include "platform/WavReader.h"
#include "recording/RecordFolder.h"

namespace recording {

// Records the singer's takes from the microphone, one at a time, and writes each into a mono
// 16-bit WAV file in the recordings folder, loaded back for the review once it is written.
//
// A take lines up with the music: sample 0 of the file is the moment the song's first sample
// reached the speaker. While the take runs, the recorder notes that moment as soon as the song
// player knows its start frame; at the stop it drops what the microphone heard before it, or
// puts silence before the take when the capture began later. The preference kAlignKey (1 by
// default) set to 0 writes the capture as it came. Main thread only.
class MicrophoneRecorder {
public:
    using Take = platform::WavReader::Sound;
    // The take loaded back from its file, and the base name it was stopped into.
    using OnTake = std::function<void(std::shared_ptr<const Take> take, const std::string& name)>;
    // Why a stopped take gave no file to review, in a few words for the singer.
    using OnFailure = std::function<void(const std::string& reason)>;

    // The mixer clock frame of the playing song's first sample, -1 while unknown.
    using SongStartFrame = std::function<std::int64_t()>;

    static constexpr const char* kAlignKey = "AlignTakesWithMusic";
    static constexpr int kDefaultMaxSeconds = 300;

    MicrophoneRecorder(platform::Microphone& microphone, const RecordFolder& folder,
                       platform::FrameLoop& loop, platform::KeyValueStore& preferences,
                       platform::Log& log);
    MicrophoneRecorder(const MicrophoneRecorder&) = delete;
    MicrophoneRecorder& operator=(const MicrophoneRecorder&) = delete;
    ~MicrophoneRecorder();

    // The audio output, whose rate bounds the capture rate and whose speaker clock the takes
    // line up on, and the song player they line up with. No take starts before this.
    void AttachSound(platform::AudioEngine& engine, SongStartFrame songStartFrame);
    bool HasSound() const { return engine_ != nullptr; }

    // Starts a take of at most `maxSeconds`. False, with the reason to tell the user in
    // `refusal`, when there is no sound yet, the recordings folder cannot be made, there is no
    // microphone, or its use is refused. A start while a take is captured is only logged and
    // counts as started: the running take goes on.
    bool StartRecording(int maxSeconds, std::string& refusal);
    // Ends the take and writes it to the recordings folder as `baseName` + ".wav", replacing any
    // file of that name; `onTake` gets the file's take once it has been read back, on a later
    // frame. Nothing is written, and `onTake` never runs, for a stop without a running take,
    // without a name, or with nothing captured; each is logged, and `onFailure` gets the reason
    // for these, for a file that could not be written, and for one that could not be read back.
    void StopRecording(const std::string& baseName, OnTake onTake, OnFailure onFailure = {});
    bool IsCapturing() const { return capturing_; }

    // The pitch of the running take so far, on the capture's clock, or of the last take once
    // it stopped, on the take's clock (second 0 is the take file's first sample).
    const std::vector<pitch::PitchTracker::Point>& TakePitch() const { return pitch_; }
    // Frames the running take's capture heard before the song reached the speaker, once known;
    // negative when the capture began later.
    std::optional<std::int64_t> SongLead() const;
    // The running take's capture; null when none runs.
    const platform::CaptureClip* Capture() const { return capturing_ ? clip_ : nullptr; }

    // Listens to the singer while `on`, a song plays and no take runs, to follow the pitch of
    // what the microphone hears live; ends listening otherwise. Called each frame.
    void FollowLive(bool on);
    // Whether the live pitch is followed, and the pitch so far on the music's clock as it was
    // heard at the microphone (second 0: the song's first sample, the measured latency counted).
    bool IsFollowingLive() const { return live_.has_value(); }
    const std::vector<pitch::PitchTracker::Point>& LivePitch() const { return livePitch_; }
    // The music heard with the newest live frame, in seconds; the song's start frame followed.
    std::optional<double> LiveNow() const;
    std::int64_t LiveSong() const { return live_ ? live_->songStart : -1; }

    // The file a take stopped into `baseName` is written to.
    std::filesystem::path TakeFile(const std::string& baseName) const;

private:
    // The capture rate: the device's highest, but no higher than the output's.
    int CaptureRate() const;
    void NoteSongStart();
    // Measures the pitch of what the capture holds beyond what was measured.
    void FollowPitch();
    // The captured samples lined up with the music, when that is asked for and known: the
    // silence to put before them, and the frames of them the take keeps.
    struct Aligned {
        std::size_t silence = 0;
        std::int64_t first = 0;
        std::int64_t end = 0;
    };
    Aligned AlignedTake(std::int64_t captured) const;
    // When the song reached the microphone, with what a latency measurement found beyond the
    // reported latencies.
    std::optional<double> SongHeard() const;
    // Writes the take's file from the clip; false, with a message in `error`, when it failed.
    bool WriteTake(const std::filesystem::path& path, const Aligned& take, std::string& error);
    // Moves the take's pitch from the capture's clock to the take's.
    void PutPitchOnTake(const Aligned& take, std::int64_t captured);
    platform::Routine LoadBack(std::filesystem::path path, std::string baseName, OnTake onTake,
                               OnFailure onFailure);

    platform::Microphone& microphone_;
    const RecordFolder& folder_;
    platform::FrameLoop& loop_;
    platform::KeyValueStore& preferences_;
    platform::Log& log_;
    platform::Routines routines_;
    platform::UpdateHandle update_ = 0;
    platform::AudioEngine* engine_ = nullptr;
    SongStartFrame songStartFrame_;

    bool capturing_ = false;
    int maxSeconds_ = kDefaultMaxSeconds;
    const platform::CaptureClip* clip_ = nullptr;
    // When the song's first sample reached the speaker, once known during the running take.
    std::optional<double> songAtSpeaker_;
    std::unique_ptr<pitch::PitchTracker> tracker_;
    std::int64_t measured_ = 0;
    std::vector<pitch::PitchTracker::Point> pitch_;

    // Listening without a take: the song followed and when it was heard, the tap's frame the
    // tracker's second 0 is, the next frame to read and the music's time of the tap's frame 0.
    struct Live {
        std::int64_t songStart = -1;
        std::int64_t trackedFrom = 0;
        std::int64_t read = 0;
        std::optional<double> offset;
        int rate = 0;
    };
    void StopLive();
    void ReadLive();
    std::optional<Live> live_;
    bool liveRefused_ = false;
    std::unique_ptr<pitch::PitchTracker> liveTracker_;
    std::vector<float> liveSamples_;
    std::vector<pitch::PitchTracker::Point> livePitch_;
};

}  // namespace recording
