#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "midi/MidiEvent.h"
#include "midi/SongNotes.h"
#include "midi/SongTuning.h"
#include "midi/Synthesizer.h"
#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/Routines.h"

namespace midi {

// Plays a MIDI file image through the synthesizer. Sequencing runs on the main thread from the
// frame loop, where it raises the notes event for the events just played; the synthesizer
// renders them with sample accuracy on the audio thread.
class MidiPlayer {
public:
    using NotesHandler = std::function<void(std::span<const MidiEvent>)>;
    // Reads the playable bytes of the player's own song; none when there is none.
    using SongSupplier = std::function<std::optional<std::vector<std::uint8_t>>()>;

    MidiPlayer(platform::FrameLoop& loop, Synthesizer& synth, platform::Log& log);
    MidiPlayer(const MidiPlayer&) = delete;
    MidiPlayer& operator=(const MidiPlayer&) = delete;
    ~MidiPlayer();

    // Plays the file image from its beginning; resumes instead when paused, and does nothing
    // while playing or while the SoundFont is not ready. Without bytes it plays its own song.
    void Play(const std::optional<std::vector<std::uint8_t>>& bytes);
    // Plays the file image from its beginning, stopped or not, with its first sample at frame
    // `frame` of the mixer's clock (a frame already rendered by then starts it part-way, where
    // it would be had it started on time). Nothing happens while the SoundFont is not ready.
    void PlayAt(const std::vector<std::uint8_t>& bytes, std::int64_t frame);
    void Stop();
    void Pause();
    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }

    // How loud the song's melody plays; kept from song to song, changed at once mid-song.
    GuideMode Guide() const { return guide_; }
    void SetGuide(GuideMode mode);
    // The melody channel (0 to 15) of the song last started, found from where its words are
    // sung; none before the first song and for a song whose words no channel follows.
    std::optional<int> MelodyChannel() const { return melodyChannel_; }

    float Volume() const { return volume_; }
    // Refuses, with a warning, values outside 0 to 1.
    void SetVolume(float volume);

    // Raised from the frame loop with the events just played, in play order; never empty. The
    // events and their texts last until the handler returns.
    void AddNotesHandler(NotesHandler handler) { notesHandlers_.push_back(std::move(handler)); }

    // Told of every play request dropped because the SoundFont is not ready (still loading, or
    // it did not load), so that the person who asked is answered.
    void OnPlayDropped(std::function<void()> handler) { playDropped_ = std::move(handler); }

    // The player's own song, played when Play gets no bytes.
    void SetOwnSong(SongSupplier supplier) { ownSong_ = std::move(supplier); }

    // Absolute tick of the last event played, -1 before the first.
    std::int64_t CurrentTick() const { return currentTick_; }
    // The mixer clock frame of the playing song's first sample; -1 while none plays or before
    // the audio thread has started it.
    std::int64_t SongStartFrame() const;
    // The notes and tempo map of the song last started, from the start of its playback until
    // another song is played; a song that ended or was stopped keeps them. None before the
    // first song, and for bytes that held no song.
    const SongNotes& LoadedNotes() const { return loadedNotes_; }

private:
    // Plays the bytes from their beginning: at once, or with the first sample at `startFrame`.
    platform::Routine Playback(std::vector<std::uint8_t> bytes,
                               std::optional<std::int64_t> startFrame);
    void RaiseNotes(std::span<const MidiEvent> played);
    // False, after telling, while the SoundFont is not ready.
    bool SynthesizerReady() const;

    Synthesizer& synth_;
    platform::Log& log_;
    platform::Routines routines_;
    std::vector<NotesHandler> notesHandlers_;
    SongSupplier ownSong_;
    std::function<void()> playDropped_;
    bool playing_ = false;
    bool paused_ = false;
    float volume_ = 1.0f;
    GuideMode guide_ = GuideMode::AsWritten;
    std::optional<int> melodyChannel_;
    std::int64_t currentTick_ = -1;
    std::uint64_t songsStarted_ = 0;
    SongNotes loadedNotes_;
};

}  // namespace midi
