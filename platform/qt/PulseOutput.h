#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/AudioOutput.h"
#include "platform/MixRenderer.h"

struct pa_context;
struct pa_io_event;
struct pa_mainloop;
struct pa_stream;

namespace platform {

class StreamTimeline;

// The app's playback stream on the PulseAudio server (as PULSE_SERVER or the session names it),
// on a connection and a thread of its own: float stereo at the default sink's rate, with a
// buffer of about ten milliseconds. The writer thread passes the server's requests for more on
// to a MixRenderer and copies what it rendered into the stream as it comes, so it never waits
// for rendering; it corks the stream, which then costs the server nothing, once the renderer
// rests and its last frames are out, and uncorks it at the renderer's wake. When a frame reaches
// the speaker is learnt from the server's latency for the frames written.
class PulseOutput : public AudioOutput {
public:
    // An output opened on the default sink, as AudioOutput::Opener.
    static std::unique_ptr<AudioOutput> Opened(std::string& report);

    PulseOutput();
    // Stops the writer thread and closes the stream; frames played keep their times until then.
    ~PulseOutput() override;
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    // Connects and opens the stream, corked, on the calling thread; false, with the reason in
    // `report`, when no server or no output device answers.
    bool Open(std::string& report);
    // What AudioOutput says, the device being the PulseAudio server's default sink.
    int SampleRate() const override { return rate_; }
    int BufferFrames() const override { return bufferFrames_; }
    const std::string& DeviceName() const override { return device_; }
    std::string Start(MixRenderer& renderer, std::function<void()> lost) override;
    void Wake() override;
    void Rendered() override;
    void Stop() override;
    std::optional<double> SpeakerTime(std::int64_t frame) const override;
    double PeriodMs() const override { return periodMs_.load(std::memory_order_relaxed); }
    int Underruns() const override { return underruns_.load(std::memory_order_relaxed); }
    int Rests() const override { return rests_.load(std::memory_order_acquire); }

private:
    // Runs the connection on the calling thread until `done` or `seconds` have passed.
    bool RunUntil(const std::function<bool()>& done, double seconds);
    bool OpenStream(std::string& report);
    void Close();
    // Writer thread.
    void Run();
    void Update();
    void Write();
    void Cork(bool cork);
    void Lose();
    void OnWriteRequest(std::size_t bytes);
    void OnRendered();

    pa_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    int rate_ = 0;
    int bufferFrames_ = 0;
    std::string device_;
    std::unique_ptr<StreamTimeline> speaker_;

    std::thread writer_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> lost_{false};
    std::atomic<std::int64_t> written_{0};
    std::atomic<double> periodMs_{0.0};
    std::atomic<int> underruns_{0};
    std::atomic<int> rests_{0};
    // Written by the rendering thread to wake the writer; watched by the writer's main loop.
    int renderedFd_ = -1;
    pa_io_event* renderedEvent_ = nullptr;
    // Writer thread only, once started:
    MixRenderer* renderer_ = nullptr;
    std::function<void()> onLost_;
    bool corked_ = true;
    bool filled_ = false;
};

}  // namespace platform
