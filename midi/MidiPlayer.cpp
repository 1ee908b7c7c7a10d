/*
 * Turns a MIDI file image into sound and into notes events that keep step with it. Playback is a
 * coroutine that parses the bytes, hands the synthesizer a score timed in samples, then wakes each
 * frame to raise the events whose sample the synthesizer's position has reached. The public calls
 * steer it through shared state: playing_ and paused_ decide what a play request does, and
 * songsStarted_ tells a running Playback that another song has taken its place.
 */
#include "midi/MidiPlayer.h"

#include <cmath>
#include <memory>
#include <optional>

#include "midi/MelodyChannel.h"
#include "midi/MidiFile.h"

namespace midi {

namespace {

const std::string kPlayback = "playback";

// A range test, so it relies on the numeric order of the command constants.
bool IsChannelOrSysEx(const MidiEvent& event) {
    return event.command >= command::kNoteOff && event.command <= command::kSysEx;
}

// Both the score and the frame loop take their times from here, so an event is raised at the same
// sample the synthesizer was given for it. At 48000 Hz, a tick 0.5 seconds in gives sample 24000.
std::int64_t SampleAt(const MidiFile& file, std::int64_t tick, int sampleRate) {
    return std::llround(file.SecondsAt(tick) * sampleRate);
}

// The synthesizer's view of the song.
std::shared_ptr<SynthScore> BuildScore(const MidiFile& file, int sampleRate) {
    auto score = std::make_shared<SynthScore>();
    score->events.reserve(file.EventCount());
    std::optional<std::int64_t> lastTick;
    for (const MidiEvent& e : file.Events()) {
        // Noted before the filter, so an event left out of the score still counts towards the
        // song's end.
        lastTick = e.tick;
        if (!IsChannelOrSysEx(e))
            continue;
        SynthScore::Event out{
            SampleAt(file, e.tick, sampleRate), e.command, e.channel, e.data1, e.data2, 0};
        if (e.command == command::kSysEx) {
            // The index of the message appended next, so it must be read before the append: the
            // first gets 0, the second 1. Other events also carry 0 here, so only the command
            // tells whether the field means anything.
            out.sysex = static_cast<std::uint32_t>(score->sysex.size());
            score->sysex.emplace_back(e.data.begin(), e.data.end());
        }
        score->events.push_back(out);
    }
    // The song ends with its last event, of whatever kind.
    if (lastTick)
        score->endSample = SampleAt(file, *lastTick, sampleRate);
    return score;
}

}  // namespace

MidiPlayer::MidiPlayer(platform::FrameLoop& loop, Synthesizer& synth, platform::Log& log)
    : synth_(synth), log_(log), routines_(loop) {}

MidiPlayer::~MidiPlayer() {
    routines_.StopAll();
    synth_.Stop();
}

void MidiPlayer::Play(const std::optional<std::vector<std::uint8_t>>& bytes) {
    if (!SynthesizerReady())
        return;
    // Tested before playing_, because Pause leaves playing_ set; the other way round, a paused
    // song would never resume.
    if (paused_) {
        paused_ = false;
        synth_.SetPaused(false);
        return;
    }
    if (playing_)
        return;
    std::optional<std::vector<std::uint8_t>> song = bytes;
    if ((!song || song->empty()) && ownSong_)
        song = ownSong_();
    if (!song || song->empty()) {
        log_.Info("nothing to play: no song given and no own song configured");
        return;
    }
    routines_.Start(kPlayback, Playback(std::move(*song), std::nullopt));
}

void MidiPlayer::PlayAt(const std::vector<std::uint8_t>& bytes, std::int64_t frame) {
    if (!SynthesizerReady())
        return;
    // Also clears a pause. The old song ends even if the new bytes then fail to load.
    Stop();
    routines_.Start(kPlayback, Playback(bytes, frame));
}

bool MidiPlayer::SynthesizerReady() const {
    if (synth_.IsReady())
        return true;
    log_.Info("play request dropped: the SoundFont is not ready");
    if (playDropped_)
        playDropped_();
    return false;
}

std::int64_t MidiPlayer::SongStartFrame() const {
    return playing_ ? synth_.StartFrame() : -1;
}

void MidiPlayer::Stop() {
    routines_.Stop(kPlayback);
    synth_.Stop();
    playing_ = false;
    paused_ = false;
}

void MidiPlayer::Pause() {
    if (!playing_ || paused_)
        return;
    paused_ = true;
    synth_.SetPaused(true);
}

void MidiPlayer::SetVolume(float volume) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(volume >= 0.0f && volume <= 1.0f)) {
        log_.Warning("volume " + std::to_string(volume) + " refused: it must be between 0 and 1");
        return;
    }
    volume_ = volume;
    synth_.SetVolume(volume);
}

void MidiPlayer::SetGuide(GuideMode mode) {
    guide_ = mode;
    synth_.SetGuide(melodyChannel_, guide_);
}

void MidiPlayer::RaiseNotes(std::span<const MidiEvent> played) {
    // Needs a non-empty span. The tick is set first, so handlers that ask for CurrentTick get that
    // of the last event in their batch.
    currentTick_ = played.back().tick;
    for (const auto& handler : notesHandlers_)
        handler(played);
}

// The bytes are taken by value so that the coroutine owns them, whatever the caller does with its
// own copy.
platform::Routine MidiPlayer::Playback(std::vector<std::uint8_t> bytes,
                                       std::optional<std::int64_t> startFrame) {
    MidiFile file;
    // Cleared before loading, so that the early return on a bad file leaves nothing of the
    // previous song behind.
    loadedNotes_ = {};
    melodyChannel_.reset();
    try {
        file = MidiFile::Load(bytes);
    } catch (const MidiLoadError& error) {
        log_.Error(std::string("song not played: ") + error.what());
        co_return;
    }
    bytes.clear();
    const int sampleRate = synth_.SampleRate();
    auto score = BuildScore(file, sampleRate);
    loadedNotes_ = SongNotes::Of(file);
    melodyChannel_ = FindMelodyChannel(loadedNotes_, SungTicks(file));
    // The guide is in place by the time the audio thread takes the score.
    synth_.SetGuide(melodyChannel_, guide_);
    if (startFrame)
        synth_.StartAt(std::move(score), *startFrame);
    else
        synth_.Start(std::move(score));
    // playing_ alone can't reveal a replaced song, since the new one sets it again; the number
    // differs.
    const std::uint64_t song = ++songsStarted_;
    playing_ = true;
    paused_ = false;
    currentTick_ = -1;

    EventCursor next = file.Events().begin();
    // The frame's events, as views into the file; the buffer is kept from frame to frame.
    std::vector<MidiEvent> played;
    do {
        co_await platform::NextFrame{};
        const std::int64_t position = synth_.Position();
        played.clear();
        // With the event at sample 24000, a frame at position 23900 leaves it waiting and one at
        // 24700 raises it, along with any others due by then.
        for (; next != std::default_sentinel && SampleAt(file, next->tick, sampleRate) <= position;
             ++next) {
            played.push_back(*next);
        }
        if (!played.empty())
            RaiseNotes(played);
        // A handler may have stopped this song, or replaced it with another.
        if (song != songsStarted_ || !playing_)
            co_return;
    } while (next != std::default_sentinel);
    playing_ = false;
}

}  // namespace midi
