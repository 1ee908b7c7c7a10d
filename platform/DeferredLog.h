#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Log.h"
#include "platform/SingleProducerQueue.h"

namespace platform {

// A log for threads that must not wait, allocate or log themselves, such as the audio thread:
// Write copies the line into a fixed slot, and Flush, on the main thread, writes the lines to
// the target log. A line that repeats the one written before it, or that finds every slot taken,
// is only counted, and so are lines beyond kLines a second: a flood of messages costs the writer
// next to nothing and the target log at most kLines lines and one count of the others a second. Any
// thread may write; a line that meets another thread writing is counted too, rather than waited
// for.
class DeferredLog : public Log {
public:
    static constexpr std::size_t kLines = 32;
    // Longer lines are cut to this many bytes.
    static constexpr std::size_t kLineBytes = 240;

    // Flush prefixes every line with `prefix`.
    explicit DeferredLog(std::string prefix) : prefix_(std::move(prefix)) {}

    void Write(LogLevel level, std::string_view message) override;
    // Main thread: writes the lines written since the last flush, then how many were dropped.
    void Flush(Log& target, std::chrono::steady_clock::time_point now);
    void Flush(Log& target) { Flush(target, std::chrono::steady_clock::now()); }

private:
    struct Line {
        LogLevel level = LogLevel::Info;
        std::size_t size = 0;
        char text[kLineBytes] = {};
    };

    // Writer only: whether the line is the one written before it.
    bool Repeats(LogLevel level, std::string_view message) const;

    std::string prefix_;
    SingleProducerQueue<Line, kLines> lines_;
    std::atomic<std::uint64_t> dropped_{0};
    // Held by the one thread writing a line.
    std::atomic_flag writing_;
    Line last_;
    // Flush only: lines written to the target in the current second, whether the count of the
    // others was written in it, and that count since.
    std::chrono::steady_clock::time_point second_;
    std::size_t written_ = 0;
    bool summarized_ = false;
    std::uint64_t unwritten_ = 0;
};

}  // namespace platform
