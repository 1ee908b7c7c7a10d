#pragma once

#include <QAudio>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Microphone.h"

class QAudioSource;
class QIODevice;
class QObject;
class QThread;
class QTimer;

namespace platform {

class StreamTimeline;

// The default input device through a Qt Multimedia source, read on its own thread as mono float
// samples into the take's capture clip and the live tap, or while listening into the tap only. No
// input device, or a device that will not open (access refused among them), refuses the capture
// with a message; a device lost while capturing ends the capture with a warning in the log, and the
// clip keeps what came before. When a frame entered the microphone is learnt from the sound
// server's latency for the frames read. Needs a QCoreApplication; construct, use and destroy it on
// the main thread, whose event loop makes the take's room ahead of the capture.
class QtMicrophone : public Microphone {
public:
    explicit QtMicrophone(Log& log);
    ~QtMicrophone() override;
    QtMicrophone(const QtMicrophone&) = delete;
    QtMicrophone& operator=(const QtMicrophone&) = delete;

    // From the device's lowest rate up to its own rate; none without a device.
    FrequencyRange DeviceFrequencies() const override;
    const CaptureClip* Start(int seconds, int rate, std::string& error) override;
    bool IsRecording() const override { return recording_.load(std::memory_order_acquire); }
    std::int64_t WritePosition() const override { return clip_ ? clip_->WritePosition() : 0; }
    std::optional<double> CaptureTime(std::int64_t frame) const override;
    void End() override;
    void ReleaseClip() override;
    bool Listen(int rate, std::string& error) override;
    bool IsListening() const override { return listening_.load(std::memory_order_acquire); }
    void StopListening() override;
    const LiveTap& Live() const override { return tap_; }
    std::optional<double> LiveTime(std::int64_t tapFrame) const override;

private:
    enum class Capture { Take, Listening };

    // Closes the capture running, when it is of that kind; any capture without one.
    void Close(std::optional<Capture> kind = std::nullopt);
    // Runs `work` on the capture thread and returns once it has.
    void RunOnCaptureThread(const std::function<void()>& work);
    // Run on the capture thread.
    bool OpenOnCaptureThread(int rate, Capture kind, std::string& error);
    void CloseOnCaptureThread();
    // Moves what the device has captured into the clip; ends the capture once the clip is full.
    void Drain();
    // Sample i of the chunk just read, as a float.
    float SampleAt(std::size_t i) const;
    void OnSourceState(QAudio::State state);

    Log& log_;
    std::unique_ptr<CaptureClip> clip_;
    // Makes the clip's room ahead of the capture, on the owner's thread.
    std::unique_ptr<QTimer> grow_;
    std::atomic<bool> recording_{false};
    std::atomic<bool> listening_{false};
    LiveTap tap_;
    // Frames read from the device in the current capture, for the timeline's thread, which
    // follows a take's capture or listening, whichever runs; the tap's frame the capture began
    // with; whether the timeline follows listening, when it has no times for a take.
    std::atomic<std::int64_t> taken_{0};
    std::atomic<std::int64_t> liveFrom_{0};
    std::atomic<bool> timedListening_{false};
    std::unique_ptr<StreamTimeline> timeline_;

    std::unique_ptr<QThread> thread_;
    QObject* captureContext_ = nullptr;  // lives in the capture thread; runs work there
    QObject* ownerContext_ = nullptr;    // lives in the owner's thread; logs there
    // Capture thread only, between open and close:
    QAudioSource* source_ = nullptr;
    QIODevice* input_ = nullptr;  // owned by the source
    QTimer* poll_ = nullptr;
    std::vector<char> chunk_;
    std::vector<float> heard_;  // while listening: the samples of a chunk
    std::size_t pending_ = 0;   // bytes of a part sample at the chunk's start
    bool floatSamples_ = false;
};

}  // namespace platform
