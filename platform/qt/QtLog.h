#pragma once

#include "platform/Log.h"

namespace platform {

// The platform log on Qt's message log (category "karaoke"), so the desktop's usual message
// handling and QT_LOGGING_RULES apply.
class QtLog : public Log {
public:
    void Write(LogLevel level, std::string_view message) override;
};

}  // namespace platform
