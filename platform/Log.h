/*
 * Gives callers three shorthands that pass a fixed level to the one Write an implementation
 * supplies.
 */
#pragma once

#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// The platform's diagnostic log.
class Log {
public:
    virtual ~Log() = default;
    // Callers may pass temporaries, so keeping the text needs a copy.
    virtual void Write(LogLevel level, std::string_view message) = 0;

    void Info(std::string_view message) { Write(LogLevel::Info, message); }
    void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    void Error(std::string_view message) { Write(LogLevel::Error, message); }
};

}  // namespace platform
