#pragma once

#include <functional>
#include <string>

#include "platform/HostMessages.h"
#include "shell/Api_Ads.h"

namespace shell {

// Receives the host activity's callbacks, addressed to its object name, for as long as it lives;
// one receiver lives for the whole run beside the bridge whose requests the host answers.
//
// Rewarded video: the asking screen sets `OnRewardClosed` (replacing any stale handler), then
// asks the bridge for the video. The handler runs once, with true exactly when the host reports
// "sukses", and is cleared.
class JavaReceiverAds {
public:
    static constexpr const char* kObjectName = "JavaReceiverAds";

    // Takes the messages to `objectName`; a loaded video is marked ready on `ads`.
    JavaReceiverAds(HostMessages& messages, Api_Ads& ads, std::string objectName = kObjectName);
    JavaReceiverAds(const JavaReceiverAds&) = delete;
    JavaReceiverAds& operator=(const JavaReceiverAds&) = delete;
    ~JavaReceiverAds();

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
    Api_Ads& ads_;
    std::string objectName_;
};

}  // namespace shell
