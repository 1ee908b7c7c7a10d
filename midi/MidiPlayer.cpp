#include "midi/MidiPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "midi/MelodyChannel.h"
#include "midi/MidiFile.h"

namespace midi {

namespace {

const std::string kPlayback = "playback";

bool IsChannelOrSysEx(const MidiEvent& event) {
    return event.command >= command::kNoteOff && event.command <= command::kSysEx;
}

std::int64_t SampleAt(const MidiFile& file, std::int64_t tick, int sampleRate) {
    return std::llround(file.SecondsAt(tick) * sampleRate);
}

// The synthesizer's view of the song.
std::shared_ptr<SynthScore> BuildScore(const MidiFile& file, int sampleRate) {
    auto score = std::make_shared<SynthScore>();
    score->events.reserve(file.EventCount());
    std::optional<std::int64_t> lastTick;
    for (const MidiEvent& e : file.Events()) {
        lastTick = e.tick;
        if (!IsChannelOrSysEx(e))
            continue;
        SynthScore::Event out{
            SampleAt(file, e.tick, sampleRate), e.command, e.channel, e.data1, e.data2, 0};
        if (e.command == command::kSysEx) {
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
    : synth_(synth), log_(log), loop_(loop), routines_(loop) {
    // After the audio has rendered for the frame, before what shows the events reads them.
    heardUpdate_ =
        loop_.AddUpdate([this](double) { RaiseHeard(); }, platform::FrameLoop::kAudioOrder + 1,
                        [this] { return heard_.has_value(); });
}

MidiPlayer::~MidiPlayer() {
    loop_.RemoveUpdate(heardUpdate_);
    routines_.StopAll();
    synth_.Stop();
}

void MidiPlayer::Play(const std::optional<std::vector<std::uint8_t>>& bytes) {
    if (!SynthesizerReady())
        return;
    if (paused_) {
        paused_ = false;
        // The song goes on from where it stands at the next block the mixer renders.
        if (heard_ && heard_->origin >= 0 && heardSource_) {
            if (const auto heard = heardSource_())
                heard_->origin = heard->clock - synth_.Position();
        }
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
    heard_.reset();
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
    if (!(volume >= 0.0f && volume <= 1.0f)) {
        log_.Warning("volume " + std::to_string(volume) + " refused: it must be between 0 and 1");
        return;
    }
    volume_ = volume;
    synth_.SetVolume(volume);
}

void MidiPlayer::SetGuide(GuideMode mode) {
    tuning_.guide = mode;
    synth_.SetGuide(melodyChannel_, mode);
}

void MidiPlayer::SetKey(int semitones) {
    if (!SongTuning::KeyAllowed(semitones)) {
        log_.Warning("key " + std::to_string(semitones) +
                     " refused: it must be between -12 and +12 semitones");
        return;
    }
    tuning_.key = semitones;
    synth_.SetKey(semitones);
}

void MidiPlayer::SetTempoPercent(int percent) {
    if (!SongTuning::TempoAllowed(percent)) {
        log_.Warning("tempo " + std::to_string(percent) +
                     " % refused: it must be 50 % to 150 % in steps of 5 %");
        return;
    }
    tuning_.tempoPercent = percent;
    synth_.SetTempoPercent(percent);
}

double MidiPlayer::SecondsLeft() const {
    if (!playing_ || sampleRate_ <= 0)
        return 0.0;
    const std::int64_t left = std::max<std::int64_t>(endSample_ - synth_.Position(), 0);
    return static_cast<double>(left) / sampleRate_ * 100.0 / tuning_.tempoPercent;
}

void MidiPlayer::RaiseNotes(std::span<const MidiEvent> played) {
    currentTick_ = played.back().tick;
    for (const auto& handler : notesHandlers_)
        handler(played);
}

std::int64_t MidiPlayer::HeardSample() {
    const std::int64_t rendered = synth_.Position();
    if (heard_->origin < 0)
        heard_->origin = synth_.StartFrame();
    const auto heard = heardSource_ ? heardSource_() : std::nullopt;
    if (!heard || heard_->origin < 0)
        return rendered;
    const std::int64_t ahead = heard->frame - heard->clock;  // negative: still on its way
    if (tuning_.tempoPercent != 100) {
        // The song's samples pass at the tempo's speed over the frames between the rendering
        // and the speaker; a paused song is heard where it was held.
        if (paused_)
            return rendered;
        return rendered + std::llround(static_cast<double>(ahead) * tuning_.tempoPercent / 100.0);
    }
    // Nothing is heard beyond what is rendered, save the part of the frame's time that lies
    // past the rendering; so a paused song is heard no further than where it was held.
    return std::min(heard->frame - heard_->origin, rendered + std::max<std::int64_t>(0, ahead));
}

void MidiPlayer::RaiseHeard() {
    if (!heard_)
        return;
    const std::int64_t sample = HeardSample();
    std::vector<MidiEvent> heardNow;
    for (; heard_->next != std::default_sentinel &&
           SampleAt(*heard_->file, heard_->next->tick, heard_->sampleRate) <= sample;
         ++heard_->next) {
        heardNow.push_back(*heard_->next);
    }
    // The file outlives the handlers, which may stop or replace the song.
    const std::shared_ptr<const MidiFile> file = heard_->file;
    if (heard_->next == std::default_sentinel)
        heard_.reset();
    if (heardNow.empty())
        return;
    for (const auto& handler : heardHandlers_)
        handler(heardNow);
}

platform::Routine MidiPlayer::Playback(std::vector<std::uint8_t> bytes,
                                       std::optional<std::int64_t> startFrame) {
    heard_.reset();
    loadedNotes_ = {};
    melodyChannel_.reset();
    std::shared_ptr<const MidiFile> loaded;
    try {
        loaded = std::make_shared<const MidiFile>(MidiFile::Load(bytes));
    } catch (const MidiLoadError& error) {
        log_.Error(std::string("song not played: ") + error.what());
        co_return;
    }
    const MidiFile& file = *loaded;
    bytes.clear();
    const int sampleRate = synth_.SampleRate();
    auto score = BuildScore(file, sampleRate);
    loadedNotes_ = SongNotes::Of(file);
    melodyChannel_ = FindMelodyChannel(loadedNotes_, SungTicks(file));
    // The guide is in place by the time the audio thread takes the score.
    synth_.SetGuide(melodyChannel_, tuning_.guide);
    // A song without events has no end sample, and nothing left to play.
    endSample_ =
        score->endSample == std::numeric_limits<std::int64_t>::max() ? 0 : score->endSample;
    sampleRate_ = sampleRate;
    if (startFrame)
        synth_.StartAt(std::move(score), *startFrame);
    else
        synth_.Start(std::move(score));
    const std::uint64_t song = ++songsStarted_;
    playing_ = true;
    paused_ = false;
    currentTick_ = -1;
    heard_ = Heard{.file = loaded, .next = loaded->Events().begin(), .sampleRate = sampleRate};
    loop_.Wake();

    EventCursor next = file.Events().begin();
    // The frame's events, as views into the file; the buffer is kept from frame to frame.
    std::vector<MidiEvent> played;
    do {
        co_await platform::NextFrame{};
        const std::int64_t position = synth_.Position();
        played.clear();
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
