/*
 * Routes named host messages to the matching method of the one registered receiver. A loaded video
 * raises the flag in Api_Ads, and a closed one runs the pending handler. The static instance
 * pointer decides which object is registered, and only that object undoes the registration.
 */
#include "shell/JavaReceiverAds.h"

#include <utility>

#include "shell/Api_Ads.h"
#include "shell/TraceLog.h"

namespace {
// Compared exactly; any other text counts as not rewarded.
constexpr const char* kRewarded = "sukses";
}

JavaReceiverAds* JavaReceiverAds::instance = nullptr;

JavaReceiverAds::JavaReceiverAds(HostMessages& messages, std::string objectName)
    : messages_(messages), objectName_(std::move(objectName)) {
    if (instance != nullptr)
        return;
    // Set together with the receiver entry, whose lambda holds this object's address, so the
    // destructor has to undo both.
    instance = this;
    messages_.AddReceiver(objectName_,
                          [this](const std::string& method, const std::string& message) {
                              return Receive(method, message);
                          });
}

JavaReceiverAds::~JavaReceiverAds() {
    // An unregistered receiver may share the object name, and must not remove the registered one's
    // entry.
    if (!IsRegistered())
        return;
    OnRewardClosed = nullptr;
    messages_.RemoveReceiver(objectName_);
    instance = nullptr;
}

bool JavaReceiverAds::Receive(const std::string& method, const std::string& message) {
    if (method == "receiveOnRewardLoaded") {
        receiveOnRewardLoaded(message);
    } else if (method == "receiveOnRewardClosed") {
        receiveOnRewardClosed(message);
    } else if (method == "receiveOnDataApp") {
        receiveOnDataApp(message);
    } else {
        // Tells the caller that no method of that name exists here.
        return false;
    }
    return true;
}

void JavaReceiverAds::receiveOnRewardLoaded(const std::string&) {
    Api_Ads::receiveOnRewardLoaded();
}

void JavaReceiverAds::receiveOnRewardClosed(const std::string& msg) {
    TraceLog::Log(msg);
    // Cleared before it runs, so a handler that asks for the next video can set a new one.
    const auto handler = std::exchange(OnRewardClosed, nullptr);
    if (handler)
        handler(msg == kRewarded);
}

void JavaReceiverAds::receiveOnDataApp(const std::string&) {}

void JavaReceiverAds::testAdsReward() {}
