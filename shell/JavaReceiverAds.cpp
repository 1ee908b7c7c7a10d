/*
 * Turns the host activity's text messages into calls: the constructor registers one callback under
 * the object name, Receive picks the method by its name, and the destructor takes the registration
 * back because the callback captures this object.
 */
#include "shell/JavaReceiverAds.h"

#include <utility>

#include "shell/TraceLog.h"

namespace shell {

namespace {
constexpr const char* kRewarded = "sukses";
}

JavaReceiverAds::JavaReceiverAds(HostMessages& messages, Api_Ads& ads, std::string objectName)
    : messages_(messages), ads_(ads), objectName_(std::move(objectName)) {
    messages_.AddReceiver(objectName_,
                          [this](const std::string& method, const std::string& message) {
                              return Receive(method, message);
                          });
}

JavaReceiverAds::~JavaReceiverAds() {
    messages_.RemoveReceiver(objectName_);
}

bool JavaReceiverAds::Receive(const std::string& method, const std::string& message) {
    if (method == "receiveOnRewardLoaded") {
        receiveOnRewardLoaded(message);
    } else if (method == "receiveOnRewardClosed") {
        receiveOnRewardClosed(message);
    } else if (method == "receiveOnDataApp") {
        receiveOnDataApp(message);
    } else {
        // An unknown method name changes nothing and is reported to the caller as not handled.
        return false;
    }
    return true;
}

void JavaReceiverAds::receiveOnRewardLoaded(const std::string&) {
    ads_.receiveOnRewardLoaded();
}

void JavaReceiverAds::receiveOnRewardClosed(const std::string& msg) {
    TraceLog::Log(msg);
    // Cleared before it runs, so a handler that asks for the next video can set a new one.
    const auto handler = std::exchange(OnRewardClosed, nullptr);
    // No screen may be waiting, as when a second close message follows the first; the message is
    // then only traced.
    if (handler)
        handler(msg == kRewarded);
}

void JavaReceiverAds::receiveOnDataApp(const std::string&) {}

void JavaReceiverAds::testAdsReward() {}

}  // namespace shell
