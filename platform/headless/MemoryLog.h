#pragma once

#include <string>
#include <vector>

#include "platform/Log.h"

namespace platform {

// Keeps every log line, for tests and for callers that report the lines themselves.
class MemoryLog : public Log {
public:
    struct Line {
        LogLevel level;
        std::string message;
    };
    void Write(LogLevel level, std::string_view message) override {
        lines.push_back({level, std::string(message)});
    }
    bool Contains(LogLevel level, std::string_view fragment) const {
        for (const auto& line : lines) {
            if (line.level == level && line.message.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    std::vector<Line> lines;
};

}  // namespace platform
