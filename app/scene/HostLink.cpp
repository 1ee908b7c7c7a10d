/*
 * Connects Api_Ads and TraceLog, which are reached without an instance, to the host's services for
 * this object's lifetime, so those services must outlive it.
 */
#include "app/scene/HostLink.h"

#include "shell/Api_Ads.h"
#include "shell/TraceLog.h"

namespace scene {

HostLink::HostLink(JavaBridge& bridge, AddressOpener& addresses, HostMessages& messages,
                   platform::Log& log, bool runsInEditor)
    : receiver_(messages) {
    Api_Ads::Connect(&bridge, &log, &addresses);
    TraceLog::Connect(&log, runsInEditor);
}

HostLink::~HostLink() {
    Api_Ads::Connect(nullptr, nullptr, nullptr);
    TraceLog::Connect(nullptr, false);
}

}  // namespace scene
