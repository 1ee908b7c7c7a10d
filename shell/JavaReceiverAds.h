#pragma once

#include <functional>
#include <string>

#include "platform/HostMessages.h"

// Receives the host activity's callbacks, addressed to its object name. One receiver lives for the
// whole run: the first one created registers itself and takes the host's messages; a receiver
// created while another is registered takes no part and can be dropped by the scene.
//
// Rewarded video: the asking screen sets `OnRewardClosed` (replacing any stale handler), then
// calls Api_Ads::showRewardVideo(). The handler runs once, with true exactly when the host reports
// "sukses", and is cleared.
class JavaReceiverAds {
public:
    static constexpr const char* kObjectName = "JavaReceiverAds";

    // The registered receiver, or none.
    static JavaReceiverAds* instance;

    explicit JavaReceiverAds(HostMessages& messages, std::string objectName = kObjectName);
    JavaReceiverAds(const JavaReceiverAds&) = delete;
    JavaReceiverAds& operator=(const JavaReceiverAds&) = delete;
    ~JavaReceiverAds();

    bool IsRegistered() const { return instance == this; }

    void receiveOnRewardLoaded(const std::string& msg);
    void receiveOnRewardClosed(const std::string& msg);
    // The answer to Api_Ads::requestDataApp is not used.
    void receiveOnDataApp(const std::string& msg);
    // For a button of the screen design; does nothing.
    void testAdsReward();

    // The single pending handler for the end of a rewarded video: true when rewarded.
    std::function<void(bool rewarded)> OnRewardClosed;
    bool checkTesOK = true;

private:
    bool Receive(const std::string& method, const std::string& message);

    HostMessages& messages_;
    std::string objectName_;
};
