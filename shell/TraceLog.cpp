/*
 * Holds a static log pointer it does not own, so a connected log must outlive later Log() calls.
 */
#include "shell/TraceLog.h"

namespace shell {

bool TraceLog::isEditor = false;
platform::Log* TraceLog::log_ = nullptr;

void TraceLog::Connect(platform::Log* log, bool runsInEditor) {
    log_ = log;
    isEditor = runsInEditor;
}

void TraceLog::Log(std::string_view msg) {
    if (isEditor && log_ != nullptr)
        log_->Info(msg);
}

}  // namespace shell
