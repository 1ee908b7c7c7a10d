/*
 * Plays the two parts through named routines on the frame loop. Start hands the take to the voice
 * player and begins PlayWithCorrection, which places both parts on the mixer's clock and then
 * begins EndCheck, whose way out is Stop. AttachSound has to come before Start, because the
 * routine uses the engine and the voice player without checking for them.
 */
#include "recording/TakePlayback.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "midi/ApplyTuning.h"

namespace recording {

namespace {
const std::string kStart = "PlayWithCorrection";
const std::string kEndCheck = "EndCheck";
}  // namespace

TakePlayback::TakePlayback(platform::FrameLoop& loop, midi::MidiPlayer& midiPlayer,
                           platform::Log& log, double startPause)
    : midiPlayer_(midiPlayer), log_(log), startPause_(startPause), routines_(loop) {}

void TakePlayback::AttachSound(platform::AudioEngine& engine) {
    engine_ = &engine;
    voice_ = std::make_unique<platform::VoicePlayer>(engine);
}

bool TakePlayback::Start(std::shared_ptr<const Take> take, Song song,
                         const midi::SongTuning& tuning, Volumes volumes, float correction,
                         std::string& error) {
    if (!HasSound()) {
        error = "the take cannot be played before the sound output is there";
        return false;
    }
    // A refused take returns before the volumes change and before a start still waiting is
    // replaced.
    if (!voice_->SetTake(std::move(take), error))
        return false;
    SetVolumes(volumes);
    const float c = Held(correction, -kMostCorrectionSeconds, kMostCorrectionSeconds, "correction");
    // Until the new start places its first part, FirstFrame must not give the frame of the one
    // before.
    firstFrame_ = -1;
    routines_.Start(kStart, PlayWithCorrection(std::move(song), tuning, c));
    return true;
}

// Song and tuning are taken by value because the routine goes on after Start has returned and its
// arguments are gone.
platform::Routine TakePlayback::PlayWithCorrection(Song song, midi::SongTuning tuning, float c) {
    co_await platform::WaitSeconds{startPause_};
    // Ends the end check of an earlier playback but not this routine, which runs as kStart.
    Stop();
    // The part due first is placed a lead ahead of the clock; the other one, placed when its
    // wait ends, lands exactly the correction later on the same clock.
    const std::int64_t first = engine_->GetMixer().Clock() + engine_->StartLeadFrames();
    // A correction of 0.25 s at 48000 Hz puts the later part 12000 frames after the first.
    const std::int64_t later = first + std::llround(std::fabs(c) * engine_->SampleRate());
    const bool voiceFirst = c >= 0.0f;
    firstFrame_ = first;
    if (voiceFirst)
        voice_->StartAt(first);
    else
        StartMusic(song, tuning, first);
    // The wait is counted from about a lead before `first`, so it ends about a lead before
    // `later`, which leaves room for its ending on a display frame.
    if (c != 0.0f)
        co_await platform::WaitSeconds{std::fabs(c)};
    if (voiceFirst)
        StartMusic(song, tuning, later);
    else
        voice_->StartAt(later);
    SetPlaying(true);
    routines_.Start(kEndCheck, EndCheck(song.has_value()));
}

platform::Routine TakePlayback::EndCheck(bool withMusic) {
    for (;;) {
        co_await platform::WaitSeconds{kEndCheckSeconds};
        // Both playing go on being watched; both ended within the same half second end the
        // playback as one ended before the other does. A take whose song is gone plays its
        // voice to the end.
        if (withMusic ? !VoicePlaying() || !MusicPlaying() : !VoicePlaying()) {
            Stop();
            co_return;
        }
    }
}

void TakePlayback::StartMusic(const Song& song, const midi::SongTuning& tuning,
                              std::int64_t frame) {
    if (!song) {
        log_.Warning("The take plays without its music: the song has no bytes");
        return;
    }
    midi::ApplyTuning(midiPlayer_, tuning);
    midiPlayer_.PlayAt(*song, frame);
}

void TakePlayback::Stop() {
    if (VoicePlaying())
        voice_->Stop();
    midiPlayer_.Stop();
    routines_.Stop(kEndCheck);
    SetPlaying(false);
}

void TakePlayback::Cancel() {
    // The waiting start goes first, or it would still begin the parts after the Stop below.
    routines_.Stop(kStart);
    Stop();
    if (HasSound()) {
        std::string error;
        voice_->SetTake(nullptr, error);
    }
}

void TakePlayback::SetVolumes(Volumes volumes) {
    midiPlayer_.SetVolume(Held(volumes.music, 0.0f, 1.0f, "music volume"));
    if (HasSound())
        voice_->SetVolume(Held(volumes.voice, 0.0f, 1.0f, "voice volume"));
}

bool TakePlayback::VoicePlaying() const {
    return HasSound() && voice_->IsPlaying();
}

void TakePlayback::SetPlaying(bool playing) {
    if (playing_ == playing)
        return;
    // Set before the call, so that a listener asking IsPlaying gets the new state.
    playing_ = playing;
    if (onPlayingChanged)
        onPlayingChanged(playing);
}

float TakePlayback::Held(float value, float least, float most, const char* what) {
    // A NaN is caught first because clamp would hand it through. It equals nothing, so the test
    // below warns of it too.
    const float held = std::isnan(value) ? 0.0f : std::clamp(value, least, most);
    if (!(held == value))
        log_.Warning(std::string("The take's ") + what + " " + std::to_string(value) +
                     " is played as " + std::to_string(held));
    return held;
}

}  // namespace recording
