/*
 * Checks a log that holds its lines back until Flush hands them to another log. The tests queue
 * text through Error and Warning, flush into a MemoryLog and compare what arrived. Flush takes the
 * time as an argument, so the limit per second is tested by passing made-up times instead of
 * waiting.
 */
#include "platform/DeferredLog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/MemoryLog.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

std::vector<std::string> Messages(const MemoryLog& log) {
    std::vector<std::string> messages;
    for (const auto& line : log.lines)
        messages.push_back(line.message);
    return messages;
}

TEST(DeferredLogTest, HoldsLinesUntilFlushedAndCountsRepeats) {
    DeferredLog deferred("synth: ");
    MemoryLog log;
    deferred.Error("voice lost");
    deferred.Error("voice lost");
    deferred.Error("voice lost");
    // The same text at another level is not a repeat: the four calls give one Error line, one
    // Warning line and a count of 2.
    deferred.Warning("voice lost");
    EXPECT_TRUE(log.lines.empty());

    const auto now = std::chrono::steady_clock::now();
    deferred.Flush(log, now);
    EXPECT_EQ(Messages(log),
              (std::vector<std::string>{
                  "synth: voice lost", "synth: voice lost",
                  "synth: 2 more messages not logged (repeats, or too many at once)"}));
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_EQ(log.lines[1].level, LogLevel::Warning);
    // The first flush emptied the queue and reported its count, so a second one adds nothing.
    deferred.Flush(log, now);
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST(DeferredLogTest, AFloodGivesAtMostAFullSecondOfLinesAndOneCount) {
    DeferredLog deferred("");
    MemoryLog log;
    // Fifty bytes past the limit, so that a passed-on line has to be cut to exactly kLineBytes.
    const std::string longLine(DeferredLog::kLineBytes + 50, 'x');
    const auto start = std::chrono::steady_clock::now();
    // Twice as many distinct lines as there are slots, then as many again in a later flush of
    // the same second.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < 2 * DeferredLog::kLines; ++i)
            deferred.Warning(std::to_string(round) + "-" + std::to_string(i) + longLine);
        deferred.Flush(log, start + round * 500ms);
    }
    // Of the first round's 2 * kLines lines, kLines pass and the rest become the count line. The
    // flush 500 ms later falls in the same second and adds not even a count.
    ASSERT_EQ(log.lines.size(), DeferredLog::kLines + 1);
    EXPECT_EQ(log.lines[0].message.size(), DeferredLog::kLineBytes);
    EXPECT_EQ(log.lines.back().message,
              std::to_string(DeferredLog::kLines) +
                  " more messages not logged (repeats, or too many at once)");

    // The next second brings the count of everything held back since.
    deferred.Flush(log, start + 1500ms);
    // The whole second round was held back, hence a count of 2 * kLines and no line of its own.
    ASSERT_EQ(log.lines.size(), DeferredLog::kLines + 2);
    EXPECT_EQ(log.lines.back().message,
              std::to_string(2 * DeferredLog::kLines) +
                  " more messages not logged (repeats, or too many at once)");
}

}  // namespace
}  // namespace platform
