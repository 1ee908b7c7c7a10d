#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/Routines.h"
#include "recording/TakeExport.h"

namespace recording {

// One take export at a time, on a worker thread of its own, so that the frames go on while it
// mixes: the frame loop tells its progress each frame and its end once it is over, both on the
// main thread. What the export logs is written to the log once it is over.
class ExportJob {
public:
    using Outcome = TakeExport::Outcome;
    using Done = std::function<void(Outcome outcome, const std::string& error)>;
    using Progress = std::function<void(double done)>;

    // `inBackground` off mixes on the main thread within Start, for a world whose every run is
    // alike; the end is still told on the next frame.
    ExportJob(platform::FrameLoop& loop, platform::Log& log, bool inBackground = true);
    ExportJob(const ExportJob&) = delete;
    ExportJob& operator=(const ExportJob&) = delete;
    // Cancels a running export and waits for it to end; it leaves no file.
    ~ExportJob();

    // False while an export runs. `progress` and `done` run on the main thread.
    // The mix at `sampleRate` with the song on `soundFont`, as TakeExport makes it.
    bool Start(std::string soundFont, int sampleRate, TakeExport::Take take,
               TakeExport::Target target, Progress progress, Done done);
    // The running export ends at its next look, with kCancelled.
    void Cancel() { cancel_.store(true); }
    bool Running() const { return running_; }

private:
    platform::Routine Watch(Progress progress, Done done);
    void Mix(std::string soundFont, int sampleRate, TakeExport::Take take,
             TakeExport::Target target);
    void Join();

    platform::Log& log_;
    const bool inBackground_;
    bool running_ = false;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> finished_{false};
    std::atomic<double> done_{0.0};
    // Written by the worker before `finished_`, read after it.
    Outcome outcome_ = Outcome::kFailed;
    std::string error_;
    std::vector<std::pair<platform::LogLevel, std::string>> logged_;
    // Last, so that the watch ends before what it uses goes away.
    platform::Routines routines_;
};

}  // namespace recording
