/*
 * Runs one export at a time and reports it from the frame loop. Start resets the shared state,
 * runs Mix on a worker thread or directly, then starts Watch, which polls once a frame until
 * finished_ is set, joins the worker, writes out the held log lines and calls the done handler.
 * While the mix runs, the two threads share only the atomics.
 */
#include "recording/ExportJob.h"

#include <utility>

namespace recording {

namespace {

const std::string kWatch = "ExportWatch";

// Keeps the worker's log lines until the main thread writes them out.
class HeldLog : public platform::Log {
public:
    explicit HeldLog(std::vector<std::pair<platform::LogLevel, std::string>>& lines)
        : lines_(lines) {}
    void Write(platform::LogLevel level, std::string_view message) override {
        lines_.emplace_back(level, std::string(message));
    }

private:
    std::vector<std::pair<platform::LogLevel, std::string>>& lines_;
};

}  // namespace

ExportJob::ExportJob(platform::FrameLoop& loop, platform::Log& log, bool inBackground)
    : log_(log), inBackground_(inBackground), routines_(loop) {}

// A std::thread destroyed while joinable terminates the program, hence the join. Cancelling first
// lets the wait end at the mix's next progress call.
ExportJob::~ExportJob() {
    Cancel();
    Join();
}

bool ExportJob::Start(std::string soundFont, int sampleRate, TakeExport::Take take,
                      TakeExport::Target target, Progress progress, Done done) {
    if (running_)
        return false;
    running_ = true;
    cancel_.store(false);
    finished_.store(false);
    done_.store(0.0);
    logged_.clear();
    if (inBackground_) {
        worker_ = std::thread(&ExportJob::Mix, this, std::move(soundFont), sampleRate,
                              std::move(take), std::move(target));
    } else {
        Mix(std::move(soundFont), sampleRate, std::move(take), std::move(target));
    }
    routines_.Start(kWatch, Watch(std::move(progress), std::move(done)));
    return true;
}

void ExportJob::Mix(std::string soundFont, int sampleRate, TakeExport::Take take,
                    TakeExport::Target target) {
    HeldLog log(logged_);
    TakeExport exporter(std::move(soundFont), sampleRate, log);
    outcome_ = exporter.Run(
        take, target,
        [this](double done) {
            done_.store(done);
            return !cancel_.load();
        },
        error_);
    // Pairs with the acquire load in Watch: outcome_, error_ and logged_ must be complete before
    // this store.
    finished_.store(true, std::memory_order_release);
}

platform::Routine ExportJob::Watch(Progress progress, Done done) {
    // Waits a frame even when Mix already ran inside Start, so done is not called before Start
    // returns.
    co_await platform::NextFrame{};
    while (!finished_.load(std::memory_order_acquire)) {
        if (progress)
            progress(done_.load());
        co_await platform::NextFrame{};
    }
    Join();
    for (const auto& [level, message] : logged_)
        log_.Write(level, message);
    // Cleared before done runs, so the handler already sees Running() as false.
    running_ = false;
    if (done)
        done(outcome_, error_);
}

void ExportJob::Join() {
    if (worker_.joinable())
        worker_.join();
}

}  // namespace recording
