#include "tool/ConsoleLog.h"

namespace tool {

void ConsoleLog::Write(platform::LogLevel level, std::string_view message) {
    const int length = static_cast<int>(message.size());
    if (level == platform::LogLevel::Info) {
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(out_, "%.*s\n", length, message.data());
    } else {
        const char* tag = level == platform::LogLevel::Warning ? "warning" : "error";
        std::fprintf(err_, "karaoke-tool: %s: %.*s\n", tag, length, message.data());
    }
}

}  // namespace tool
