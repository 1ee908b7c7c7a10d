/*
 * Records a singer's take, follows its pitch while it runs, and writes it to a WAV file lined up
 * with the start of the song. A frame update notes when the song reached the speaker and feeds new
 * samples to the pitch tracker; StopRecording then cuts or pads the capture, writes it and starts
 * a routine that reads the file back for the caller. While no take runs, FollowLive can listen
 * along and put pitch points on the song's clock. Both paths add the measured extra latency to the
 * speaker time the sound system reports.
 */
#include "recording/MicrophoneRecorder.h"

#include <algorithm>
#include <span>

#include "platform/WavWriter.h"
#include "recording/LatencyCalibration.h"
#include "recording/TakeAlignment.h"

namespace recording {

namespace {
const std::string kLoadBack = "LoadBack";
}  // namespace

MicrophoneRecorder::MicrophoneRecorder(platform::Microphone& microphone, const RecordFolder& folder,
                                       platform::FrameLoop& loop,
                                       platform::KeyValueStore& preferences, platform::Log& log)
    : microphone_(microphone),
      folder_(folder),
      loop_(loop),
      preferences_(preferences),
      log_(log),
      routines_(loop) {
    // The update captures this object, so the destructor has to remove it before the members go.
    update_ = loop_.AddUpdate([this](double) {
        NoteSongStart();
        FollowPitch();
    });
}

MicrophoneRecorder::~MicrophoneRecorder() {
    loop_.RemoveUpdate(update_);
}

void MicrophoneRecorder::AttachSound(platform::AudioEngine& engine, SongStartFrame songStartFrame) {
    engine_ = &engine;
    songStartFrame_ = std::move(songStartFrame);
}

std::filesystem::path MicrophoneRecorder::TakeFile(const std::string& baseName) const {
    return folder_.GetFolderSaveRecord() / (baseName + ".wav");
}

// A call during a running take returns true and changes nothing: that take goes on with its own
// length limit.
bool MicrophoneRecorder::StartRecording(int maxSeconds, std::string& refusal) {
    if (capturing_) {
        log_.Info("Cannot record multiple things at once, stop current recording to try again");
        return true;
    }
    if (!HasSound()) {
        refusal = "The sound is not ready: the take was not started";
        return false;
    }
    std::string error;
    // The folder is made before the microphone is opened, so a failure here leaves no capture to
    // undo.
    if (!folder_.Create(error)) {
        log_.Error("The recordings folder could not be made: " + error);
        refusal = "The take was not started: the recordings folder could not be made";
        return false;
    }
    const platform::CaptureClip* clip = microphone_.Start(maxSeconds, CaptureRate(), error);
    if (clip == nullptr) {
        log_.Error("The microphone did not start: " + error);
        refusal = "No microphone: the take was not started";
        return false;
    }
    capturing_ = true;
    maxSeconds_ = maxSeconds;
    clip_ = clip;
    // What is left of the previous take is dropped here, so the tracker's clock, measured_ and
    // pitch_ start together at capture frame 0.
    songAtSpeaker_.reset();
    tracker_ = std::make_unique<pitch::PitchTracker>(clip->Rate());
    measured_ = 0;
    pitch_.clear();
    return true;
}

int MicrophoneRecorder::CaptureRate() const {
    const int output = engine_->SampleRate();
    const int deviceMax = microphone_.DeviceFrequencies().max;
    // A device reporting no maximum takes any rate; a sound server may report far more than
    // the output plays, which would only make the take larger.
    return deviceMax < 1 ? output : std::min(deviceMax, output);
}

void MicrophoneRecorder::NoteSongStart() {
    if (!capturing_ || songAtSpeaker_)
        return;
    // A negative frame means the song has no start yet. If the engine cannot give the speaker time
    // either, songAtSpeaker_ stays empty and the next update tries again; once set, it holds for
    // the take.
    const std::int64_t frame = songStartFrame_();
    if (frame >= 0)
        songAtSpeaker_ = engine_->SpeakerTime(frame);
}

void MicrophoneRecorder::FollowPitch() {
    if (!capturing_)
        return;
    // Only the frames from measured_ on are fed, so the tracker hears each sample once and in
    // order.
    const std::int64_t captured = clip_->WritePosition();
    for (const std::span<const float> fresh : clip_->Parts(measured_, captured))
        tracker_->Feed(fresh, pitch_);
    measured_ = captured;
}

// Switching off clears an earlier refusal. Being off, a running take, no engine and a song without
// a start all come out as -1 and end the listening.
void MicrophoneRecorder::FollowLive(bool on) {
    if (!on)
        liveRefused_ = false;
    const std::int64_t start = on && !capturing_ && engine_ != nullptr ? songStartFrame_() : -1;
    if (start < 0 || liveRefused_) {
        StopLive();
        return;
    }
    if (!live_) {
        std::string error;
        if (!microphone_.Listen(CaptureRate(), error)) {
            log_.Warning("Cannot hear the singer along the song: " + error);
            // Remembered so that later calls do not try the microphone and log again until
            // FollowLive(false) clears it.
            liveRefused_ = true;
            return;
        }
        live_ = Live{};
        // Reading starts at what is written now, so sound from before the listening began is left
        // out.
        live_->read = microphone_.Live().Written();
    }
    // Points and offset belong to one start of the song; when it starts again they are dropped,
    // and ReadLive works out a new offset.
    if (live_->songStart != start) {
        live_->songStart = start;
        live_->offset.reset();
        livePitch_.clear();
    }
    ReadLive();
}

void MicrophoneRecorder::StopLive() {
    if (!live_)
        return;
    live_.reset();
    livePitch_.clear();
    liveTracker_.reset();
    // When a take starts during live listening, the next FollowLive ends up here with capturing_
    // set, and the microphone is left to the take.
    if (!capturing_)
        microphone_.StopListening();
}

void MicrophoneRecorder::ReadLive() {
    const platform::LiveTap& tap = microphone_.Live();
    const std::int64_t written = tap.Written();
    if (written <= live_->read || tap.Rate() == 0)
        return;
    liveSamples_.resize(static_cast<std::size_t>(written - live_->read));
    const platform::LiveTap::Copied copied = tap.Read(live_->read, liveSamples_);
    // A new rate, or frames the ring lost, begin the tracker's clock afresh.
    if (!liveTracker_ || live_->rate != tap.Rate() || copied.first != live_->read) {
        live_->rate = tap.Rate();
        live_->trackedFrom = copied.first;
        live_->offset.reset();
        liveTracker_ = std::make_unique<pitch::PitchTracker>(live_->rate);
    }
    // The position moves on by what was really copied. If frame 1000 is asked for but the ring
    // only holds from 1500, and 300 frames come back, tracking restarts at 1500 and reading goes
    // on at 1800.
    live_->read = copied.first + static_cast<std::int64_t>(copied.count);
    if (!live_->offset) {
        // The offset turns tracker time into song time. If the tracker's first frame was captured
        // at 12.0 s and the song reached the speaker at 10.0 s with 0.05 s of extra latency, it is
        // 1.95, and a point 0.5 s into the tracking lies 2.45 s into the song.
        const std::optional<double> songAt = engine_->SpeakerTime(live_->songStart);
        const std::optional<double> tapAt = microphone_.LiveTime(live_->trackedFrom);
        if (songAt && tapAt)
            live_->offset = *tapAt - (*songAt + LatencyCalibration::MeasuredExtra(preferences_));
    }
    const std::size_t before = livePitch_.size();
    // The tracker is fed even while the offset is unknown, because its clock counts the samples it
    // gets; only the points are thrown away then.
    liveTracker_->Feed(std::span<const float>(liveSamples_).first(copied.count), livePitch_);
    // Points are kept only once they can be placed on the music's clock.
    if (!live_->offset) {
        livePitch_.resize(before);
        return;
    }
    // Only the points just added are moved; those before them already carry the offset.
    for (std::size_t i = before; i < livePitch_.size(); ++i)
        livePitch_[i].seconds += *live_->offset;
}

std::optional<double> MicrophoneRecorder::LiveNow() const {
    if (!live_ || !live_->offset || live_->rate == 0)
        return std::nullopt;
    // The song time of the last sample read: with an offset of 1.95 and 24000 frames tracked at
    // 48000 Hz, 2.45 s.
    return *live_->offset + static_cast<double>(live_->read - live_->trackedFrom) / live_->rate;
}

std::optional<std::int64_t> MicrophoneRecorder::SongLead() const {
    if (!capturing_)
        return std::nullopt;
    // With alignment switched off the take is written as captured, so its lead is 0, not unknown.
    if (preferences_.GetIntOr(kAlignKey, 1) == 0)
        return 0;
    return TakeAlignment::Lead(SongHeard(), microphone_.CaptureTime(0), clip_->Rate());
}

void MicrophoneRecorder::PutPitchOnTake(const Aligned& take, std::int64_t captured) {
    const std::int64_t first = take.end == take.first ? captured : take.first;
    // Capture time becomes take time. With 9600 frames cut at 48000 Hz the shift is -0.2 s, so a
    // point at 0.5 s moves to 0.3, and one at 0.1 s falls below zero and is erased. With 4800
    // frames of silence in front, points move 0.1 s later.
    const double shift =
        static_cast<double>(static_cast<std::int64_t>(take.silence) - first) / clip_->Rate();
    for (auto& point : pitch_)
        point.seconds += shift;
    // What was heard before the song began is no part of the take.
    std::erase_if(pitch_, [](const auto& point) { return point.seconds < 0.0; });
}

void MicrophoneRecorder::StopRecording(const std::string& baseName, OnTake onTake,
                                       OnFailure onFailure) {
    const auto fail = [&onFailure](const std::string& reason) {
        if (onFailure)
            onFailure(reason);
    };
    if (!capturing_) {
        log_.Info("Microphone recording cannot be stopped if it hasn't started yet.");
        fail("no take was running");
        return;
    }
    // The take keeps running after this refusal, so the caller can stop it again with a name.
    if (baseName.empty()) {
        log_.Info("A file name is required to stop the recording.");
        fail("it has no file name");
        return;
    }
    // A last catch-up, which must come before capturing_ is cleared, since both calls do nothing
    // afterwards.
    NoteSongStart();
    FollowPitch();
    capturing_ = false;
    const std::int64_t captured = microphone_.WritePosition();
    microphone_.End();
    // Aligning and writing both use clip_, so they have to come before the clip is released.
    const Aligned take = AlignedTake(captured);
    PutPitchOnTake(take, captured);
    const std::filesystem::path path = TakeFile(baseName);
    std::string error;
    const bool written =
        (take.silence > 0 || take.end > take.first) && WriteTake(path, take, error);
    // The samples are in the file or go unwritten: the clip's memory is let go at once.
    microphone_.ReleaseClip();
    clip_ = nullptr;
    // Tested before the empty cut below, which is also true when nothing was captured, so that
    // each case gets its own reason.
    if (captured == 0) {
        log_.Info("Recording length = 0? -> not a long enough recording to process");
        fail("nothing was captured");
        return;
    }
    if (take.silence == 0 && take.end == take.first) {
        log_.Info("The take holds nothing after the song's start: no file is written");
        fail("nothing was captured after the song began");
        return;
    }
    if (!written) {
        log_.Error(error);
        fail("the file could not be written");
        return;
    }
    // The callbacks are moved away only here, after the last use of `fail`, which refers to
    // onFailure. A read failure therefore reaches the caller later, while the failures above are
    // told before this call returns.
    routines_.Start(kLoadBack, LoadBack(path, baseName, std::move(onTake), std::move(onFailure)));
}

bool MicrophoneRecorder::WriteTake(const std::filesystem::path& path, const Aligned& take,
                                   std::string& error) {
    platform::WavWriter writer(path, clip_->Rate(), 1);
    // After the first failed write the remaining parts and Finish are skipped, and the writer's
    // error is handed on.
    bool written = writer.WriteSilence(take.silence);
    for (const std::span<const float> part : clip_->Parts(take.first, take.end))
        written = written && writer.Write(part);
    if (written && writer.Finish())
        return true;
    error = writer.Error();
    return false;
}

MicrophoneRecorder::Aligned MicrophoneRecorder::AlignedTake(std::int64_t captured) const {
    // The fallback is the whole capture with no silence in front, used when alignment is off or
    // either moment is unknown.
    const Aligned heard{0, 0, captured};
    if (captured == 0 || preferences_.GetIntOr(kAlignKey, 1) == 0)
        return heard;
    const std::optional<std::int64_t> lead =
        TakeAlignment::Lead(SongHeard(), microphone_.CaptureTime(0), clip_->Rate());
    if (!lead) {
        log_.Info(std::string("The take is written as captured: the moment ") +
                  (songAtSpeaker_ ? "the capture began" : "the song reached the speaker") +
                  " is unknown");
        return heard;
    }
    // Never more silence than a whole take holds.
    const TakeAlignment::Cut cut =
        TakeAlignment::For(*lead, captured, static_cast<std::int64_t>(maxSeconds_) * clip_->Rate());
    return {static_cast<std::size_t>(cut.silence), cut.first, captured};
}

std::optional<double> MicrophoneRecorder::SongHeard() const {
    if (!songAtSpeaker_)
        return std::nullopt;
    // The preference is read at each call, so a new measurement counts without any restart.
    return *songAtSpeaker_ + LatencyCalibration::MeasuredExtra(preferences_);
}

// Path, name and callbacks are taken by value, because the routine goes on after StopRecording has
// returned and references to its arguments would dangle.
platform::Routine MicrophoneRecorder::LoadBack(std::filesystem::path path, std::string baseName,
                                               OnTake onTake, OnFailure onFailure) {
    // Read on a later frame, a block at a time, so that the take is never held twice over.
    co_await platform::NextFrame{};
    auto take = std::make_shared<Take>();
    std::string error;
    if (!platform::WavReader::Read(path, *take, error, RecordFolder::kMostTakeBytes)) {
        log_.Error(error);
        if (onFailure)
            onFailure("the file could not be read back");
        co_return;
    }
    if (onTake)
        onTake(std::move(take), baseName);
}

}  // namespace recording
