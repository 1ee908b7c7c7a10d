#pragma once

#include <string_view>

#include "platform/Log.h"

namespace shell {

// The host bridge's development trace: lines reach the diagnostic log only while the app runs
// inside the development editor; on a device they are dropped.
class TraceLog {
public:
    TraceLog() = delete;

    // Set once at start-up by the scene wiring; until then nothing is written.
    static void Connect(platform::Log* log, bool runsInEditor);

    // Writes `msg` at information level when `isEditor`.
    static void Log(std::string_view msg);

    static bool isEditor;

private:
    static platform::Log* log_;
};

}  // namespace shell
