#pragma once

#include "platform/AddressOpener.h"
#include "platform/HostMessages.h"
#include "platform/JavaBridge.h"
#include "platform/Log.h"
#include "shell/Api_Ads.h"
#include "shell/JavaReceiverAds.h"

namespace scene {

// The app's link with its host activity for the whole run: the bridge that adverts, toasts and
// the rating dialog go through, and the receiver of the host's callbacks. It is made before the
// first scene starts, so that the loading scene already reaches the host, and outlives every
// scene change; each scene hands both to the components that use them.
class HostLink {
public:
    HostLink(JavaBridge& bridge, AddressOpener& addresses, HostMessages& messages,
             platform::Log& log, bool runsInEditor = false);
    HostLink(const HostLink&) = delete;
    HostLink& operator=(const HostLink&) = delete;
    ~HostLink();

    shell::Api_Ads& Ads() { return ads_; }
    shell::JavaReceiverAds& Receiver() { return receiver_; }

private:
    shell::Api_Ads ads_;
    shell::JavaReceiverAds receiver_;
};

}  // namespace scene
