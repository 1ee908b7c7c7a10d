/*
 * Carries log lines to the main thread through a fixed queue and counts those it cannot carry.
 * Write admits one thread at a time and pushes a copy of the line; Flush empties the queue into
 * the target under a per-second limit. Losses on the writing side gather in dropped_, which Flush
 * moves into its own unwritten_ and reports as one number.
 */
#include "platform/DeferredLog.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace platform {

void DeferredLog::Write(LogLevel level, std::string_view message) {
    // A try-lock: it makes the writers act as the queue's single producer and guards last_.
    if (writing_.test_and_set(std::memory_order_acquire)) {
        dropped_.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    if (!Repeats(level, message)) {
        last_.level = level;
        last_.size = std::min(message.size(), kLineBytes);
        std::memcpy(last_.text, message.data(), last_.size);
        Line line = last_;
        if (!lines_.Push(line))
            dropped_.fetch_add(1, std::memory_order_relaxed);
    } else {
        dropped_.fetch_add(1, std::memory_order_relaxed);
    }
    writing_.clear(std::memory_order_release);
}

bool DeferredLog::Repeats(LogLevel level, std::string_view message) const {
    // Compared after the cut, as last_ holds cut text: lines that differ only past byte 240 count
    // as repeats.
    const std::size_t size = std::min(message.size(), kLineBytes);
    return level == last_.level && size == last_.size &&
           std::memcmp(message.data(), last_.text, size) == 0;
}

void DeferredLog::Flush(Log& target, std::chrono::steady_clock::time_point now) {
    if (now - second_ >= std::chrono::seconds(1)) {
        second_ = now;
        written_ = 0;
        summarized_ = false;
    }
    while (auto line = lines_.Pop()) {
        // Popping goes on past the limit, so the slots come free for new lines.
        if (written_ == kLines) {
            ++unwritten_;
            continue;
        }
        ++written_;
        target.Write(line->level, prefix_ + std::string(line->text, line->size));
    }
    unwritten_ += dropped_.exchange(0, std::memory_order_relaxed);
    // With a summary already out this second, unwritten_ keeps adding up until a flush in a later
    // one reports it.
    if (unwritten_ > 0 && !summarized_) {
        target.Warning(prefix_ + std::to_string(unwritten_) +
                       " more messages not logged (repeats, or too many at once)");
        unwritten_ = 0;
        summarized_ = true;
    }
}

}  // namespace platform
