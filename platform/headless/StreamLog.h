#pragma once

#include <cstdio>

#include "platform/Log.h"

namespace platform {

// Writes log lines to a C stream, each prefixed with its level; levels below `least` are dropped.
class StreamLog : public Log {
public:
    explicit StreamLog(std::FILE* stream, LogLevel least = LogLevel::Info)
        : stream_(stream), least_(least) {}
    void Write(LogLevel level, std::string_view message) override;

private:
    std::FILE* stream_;
    LogLevel least_;
};

}  // namespace platform
