#pragma once

#include <cstdio>

#include "platform/Log.h"

namespace tool {

// The tool's log: information lines as they are on standard output, warnings and errors with
// their level on standard error.
class ConsoleLog : public platform::Log {
public:
    ConsoleLog(std::FILE* out = stdout, std::FILE* err = stderr) : out_(out), err_(err) {}
    void Write(platform::LogLevel level, std::string_view message) override;

private:
    std::FILE* out_;
    std::FILE* err_;
};

}  // namespace tool
