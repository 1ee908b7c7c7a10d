/*
 * Builds the adverts bridge before the receiver that is given it, and keeps the trace log
 * connected for the link's lifetime.
 */
#include "app/scene/HostLink.h"

#include "shell/TraceLog.h"

using shell::TraceLog;

namespace scene {

HostLink::HostLink(JavaBridge& bridge, AddressOpener& addresses, HostMessages& messages,
                   platform::Log& log, bool runsInEditor)
    : ads_(bridge, log, addresses), receiver_(messages, ads_) {
    TraceLog::Connect(&log, runsInEditor);
}

HostLink::~HostLink() {
    TraceLog::Connect(nullptr, false);
}

}  // namespace scene
