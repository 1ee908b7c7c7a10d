/*
 * Formats each log line that reaches the minimum level and prints it to the stream.
 */
#include "platform/headless/StreamLog.h"

namespace platform {

void StreamLog::Write(LogLevel level, std::string_view message) {
    if (level < least_)
        return;
    const char* tag = level == LogLevel::Error     ? "error"
                      : level == LogLevel::Warning ? "warning"
                                                   : "info";
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stream_, "%s: %.*s\n", tag, static_cast<int>(message.size()), message.data());
}

}  // namespace platform
