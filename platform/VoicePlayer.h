#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/AudioEngine.h"
#include "platform/AudioSource.h"
#include "platform/SingleProducerQueue.h"
#include "platform/WavReader.h"

namespace platform {

// Plays a mono take into both channels of the mix, once, at its own volume in the mix, and stops by
// itself after the take's last sample. A take at another rate than the output is resampled
// linearly as it plays, keeping its length in time.
//
// A start is placed to the sample on the mixer's clock, the one the songs start on. Starts and
// stops reach the audio thread through a mailbox and a take played out or replaced goes back
// through a queue, so the audio thread never waits, allocates or frees. Construct, call and
// destroy it on the main thread.
class VoicePlayer : public AudioSource {
public:
    using Take = WavReader::Sound;

    explicit VoicePlayer(AudioEngine& engine);
    VoicePlayer(const VoicePlayer&) = delete;
    VoicePlayer& operator=(const VoicePlayer&) = delete;
    // Leaves the mixer first, so the audio thread never touches a destroyed player.
    ~VoicePlayer() override;

    // The take the next start plays; null takes the take off. A playing take plays on until a
    // start or stop. False, with a message in `error` and the take unchanged, for a take whose
    // rate is 0 or less.
    bool SetTake(std::shared_ptr<const Take> take, std::string& error);

    // Plays the take from its start at the next frame the output renders. Without a take, or
    // outside the mix, a start is a stop.
    void Start();
    // Plays the take's first sample at frame `frame` of the mixer's clock (and each next sample
    // one frame later). A frame already rendered when the audio thread takes the start starts
    // the take part-way, where it would be had it started on time.
    void StartAt(std::int64_t frame);
    void Stop();
    // False when the mixer had no free slot for the player; it then plays nothing.
    bool InMix() const { return inMix_; }
    // From a start with a take until the take's last sample was rendered or a stop; a start
    // waiting for its frame counts as playing.
    bool IsPlaying() const;

    // The mixer's volume for this source, a factor where 1 is full volume.
    void SetVolume(float volume);

    void Render(float* out, int frames) override;
    // While a take plays or waits for its start frame.
    bool Sounding() const override;

private:
    // What the main thread asks the audio thread to play, and what the audio thread lets go of.
    struct Command {
        std::shared_ptr<const Take> take;
        std::int64_t length = 0;  // output frames of the take
        bool now = true;          // start at the first frame of the next block
        std::int64_t at = 0;      // otherwise the clock frame of the take's first sample
        std::uint64_t generation = 0;
    };

    void Send(std::unique_ptr<Command> command);
    void Request(bool now, std::int64_t at);
    // Main thread: frees what the audio thread let go of.
    void CatchUp() const;
    // `clock` is the mixer clock frame of the block being rendered.
    void TakeCommand(std::int64_t clock);
    // Audio thread: hands the current command back once the queue has room for it.
    void Retire();
    // The take's value at output frame `frame` of it.
    float Sample(std::int64_t frame) const;

    AudioEngine& engine_;
    const int outputRate_;
    bool inMix_ = false;
    // Main thread only.
    std::shared_ptr<const Take> take_;
    std::uint64_t requested_ = 0;
    bool startRequested_ = false;

    std::atomic<Command*> mailbox_{nullptr};
    mutable SingleProducerQueue<std::unique_ptr<Command>, 4> retired_;

    // Published by the audio thread.
    std::atomic<std::uint64_t> ended_{0};  // generation of the last take played to its end

    // Audio thread only: the command being played, until it is let go of.
    std::unique_ptr<Command> current_;
    std::int64_t start_ = 0;  // the clock frame of the take's first sample
    bool done_ = true;
};

}  // namespace platform
