#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/AddressOpener.h"
#include "platform/HostMessages.h"
#include "platform/HostRefs.h"
#include "platform/JavaBridge.h"

namespace platform {

// A stand-in for the Android host activity. It answers the bridge for one activity class, records
// every method the app calls with its text arguments and every address it opens, and sends host
// messages to the app's receiver object the way the host would: on request, or as the answer to a
// rewarded video.
class HeadlessHost : public JavaBridge, public AddressOpener {
public:
    struct HostCall {
        std::string className;
        std::string method;
        std::vector<std::string> args;
        bool isStatic = false;
    };

    // `activityClass` is the fully qualified class whose "currentActivity" is the host activity.
    HeadlessHost(HostMessages& messages, std::string activityClass, std::string receiverObject);

    Ref FindClass(const std::string& className) override;
    Ref GetStaticObjectField(Ref javaClass, const std::string& field) override;
    void CallStatic(Ref javaClass, const std::string& method,
                    const std::vector<std::string>& args) override;
    void Call(Ref object, const std::string& method, const std::vector<std::string>& args) override;
    void Release(Ref ref) override;
    void Open(const std::string& address) override;

    // What the app asked for, in order, including calls the host failed; instance calls name
    // the class of their object.
    const std::vector<HostCall>& Calls() const { return calls_; }
    std::vector<HostCall> CallsOf(const std::string& method) const;
    const std::vector<std::string>& OpenedAddresses() const { return addresses_; }
    // References handed out and not yet released.
    std::size_t HeldRefs() const { return refs_.Held(); }

    // False: every bridge operation fails, as on a platform without Java.
    void SetAvailable(bool available) { available_ = available; }
    // The host method throws this Java exception text from now on.
    void FailMethod(const std::string& method, const std::string& exceptionText);
    // True: the activity's "currentActivity" holds null.
    void SetActivityMissing(bool missing) { activityMissing_ = missing; }

    // Sends a host message to the receiver object; it arrives on the next frame.
    void Reply(const std::string& method, const std::string& message);
    // Every later rewarded video ends with receiveOnRewardClosed(`message`).
    void AnswerRewardVideosWith(std::string message) { rewardAnswer_ = std::move(message); }

private:
    void Record(Ref ref, const std::string& method, const std::vector<std::string>& args,
                bool isStatic);
    void CheckAvailable() const;

    HostMessages& messages_;
    HostRefs refs_;
    std::string receiverObject_;
    std::vector<HostCall> calls_;
    std::vector<std::string> addresses_;
    std::map<std::string, std::string> failingMethods_;
    std::optional<std::string> rewardAnswer_;
    bool available_ = true;
    bool activityMissing_ = false;
};

}  // namespace platform
