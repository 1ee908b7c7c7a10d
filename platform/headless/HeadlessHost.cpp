#include "platform/headless/HeadlessHost.h"

#include "platform/JavaException.h"

namespace platform {

HeadlessHost::HeadlessHost(HostMessages& messages, std::string activityClass,
                           std::string receiverObject)
    : messages_(messages),
      refs_(std::move(activityClass)),
      receiverObject_(std::move(receiverObject)) {}

JavaBridge::Ref HeadlessHost::FindClass(const std::string& className) {
    CheckAvailable();
    return refs_.FindClass(className);
}

JavaBridge::Ref HeadlessHost::GetStaticObjectField(Ref javaClass, const std::string& field) {
    CheckAvailable();
    const std::string& className = refs_.ActivityFieldOf(javaClass, field);
    return activityMissing_ ? 0 : refs_.Hold(className);
}

void HeadlessHost::CallStatic(Ref javaClass, const std::string& method,
                              const std::vector<std::string>& args) {
    CheckAvailable();
    Record(javaClass, method, args, true);
}

void HeadlessHost::Call(Ref object, const std::string& method,
                        const std::vector<std::string>& args) {
    CheckAvailable();
    Record(object, method, args, false);
    if (method == "showRewardVideo" && rewardAnswer_) {
        Reply("receiveOnRewardClosed", *rewardAnswer_);
    }
}

void HeadlessHost::Release(Ref ref) {
    refs_.Release(ref);
}

void HeadlessHost::Open(const std::string& address) {
    addresses_.push_back(address);
}

std::vector<HeadlessHost::HostCall> HeadlessHost::CallsOf(const std::string& method) const {
    std::vector<HostCall> found;
    for (const auto& call : calls_) {
        if (call.method == method)
            found.push_back(call);
    }
    return found;
}

void HeadlessHost::FailMethod(const std::string& method, const std::string& exceptionText) {
    failingMethods_[method] = exceptionText;
}

void HeadlessHost::Reply(const std::string& method, const std::string& message) {
    messages_.Send(receiverObject_, method, message);
}

void HeadlessHost::Record(Ref ref, const std::string& method, const std::vector<std::string>& args,
                          bool isStatic) {
    calls_.push_back({refs_.ClassOf(ref), method, args, isStatic});
    const auto failing = failingMethods_.find(method);
    if (failing != failingMethods_.end())
        throw JavaException(failing->second);
}

void HeadlessHost::CheckAvailable() const {
    if (!available_)
        throw JavaException("The Java bridge is not available");
}

}  // namespace platform
