/*
 * Answers the app's Java calls from settings held in memory. Method calls pass the availability
 * check, then Record, which logs them and throws if the method was set to fail, and only then get
 * their answer. References come from refs_, while directories_ remembers which of them stand for
 * storage directories, so that later calls can look up the volume behind a reference. Replies
 * leave through the host messages, addressed to the receiver object.
 */
#include "platform/headless/HeadlessHost.h"

#include "platform/JavaException.h"

namespace platform {

namespace {

constexpr const char* kEnvironmentClass = "android.os.Environment";
constexpr const char* kFileClass = "java.io.File";

JavaException NoSuchMethod(const std::string& method) {
    return JavaException("java.lang.NoSuchMethodError: " + method);
}

}  // namespace

HeadlessHost::HeadlessHost(HostMessages& messages, std::string activityClass,
                           std::string receiverObject)
    : messages_(messages),
      refs_(std::move(activityClass)),
      receiverObject_(std::move(receiverObject)) {}

JavaBridge::Ref HeadlessHost::FindClass(const std::string& className) {
    CheckAvailable();
    // Held directly under its own name rather than looked up through refs_.FindClass, which serves
    // the other classes.
    if (className == kEnvironmentClass)
        return refs_.Hold(className);
    return refs_.FindClass(className);
}

JavaBridge::Ref HeadlessHost::GetStaticObjectField(Ref javaClass, const std::string& field) {
    CheckAvailable();
    // Resolved before the missing-activity setting is looked at, so a null activity is reported
    // only for a field that ActivityFieldOf returned a class for.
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
    // Comes after Record, so a showRewardVideo set to fail throws and sends no reward answer.
    if (method == "showRewardVideo" && rewardAnswer_) {
        Reply("receiveOnRewardClosed", *rewardAnswer_);
    }
}

// Has no availability check, so references can still be given back after the bridge was switched
// off. Both tables must drop the reference, or it would go on counting as a directory.
void HeadlessHost::Release(Ref ref) {
    refs_.Release(ref);
    directories_.erase(ref);
}

std::vector<JavaBridge::Ref> HeadlessHost::CallObjectArray(Ref object, const std::string& method,
                                                           const std::vector<Ref>& args) {
    CheckAvailable();
    Record(object, method, Describe(args), false);
    if (method != "getExternalFilesDirs")
        throw NoSuchMethod(method);
    std::vector<Ref> elements;
    for (const auto& volume : volumes_) {
        // An unavailable volume keeps its place as a null reference, so the element positions
        // match the configured volumes.
        if (!volume) {
            elements.push_back(0);
            continue;
        }
        const Ref directory = refs_.Hold(kFileClass);
        // A copy, so directories already handed out keep their answers when SetStorageVolumes is
        // called again.
        directories_[directory] = *volume;
        elements.push_back(directory);
    }
    return elements;
}

bool HeadlessHost::CallStaticBoolean(Ref javaClass, const std::string& method,
                                     const std::vector<Ref>& args) {
    CheckAvailable();
    Record(javaClass, method, Describe(args), true);
    // Checked after recording, so a call to an unsupported method still shows up in the log.
    if (method != "isExternalStorageRemovable" && method != "isExternalStorageEmulated")
        throw NoSuchMethod(method);
    if (args.size() != 1)
        throw JavaException("java.lang.IllegalArgumentException: " + method + " takes a File");
    const StorageVolume& volume = DirectoryOf(args.front());
    // An unknown volume still has a path and can be asked for it through CallString; just the two
    // Environment questions throw.
    if (!volume.known)
        throw JavaException(
            "java.lang.IllegalArgumentException: Failed to find storage device at " +
            volume.filesDir);
    return method == "isExternalStorageRemovable" ? volume.removable : volume.emulated;
}

std::string HeadlessHost::CallString(Ref object, const std::string& method) {
    CheckAvailable();
    Record(object, method, {}, false);
    if (method != "getAbsolutePath")
        throw NoSuchMethod(method);
    return DirectoryOf(object).filesDir;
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

// Matches by method name alone, whatever the class, and a second call for the same name replaces
// the text.
void HeadlessHost::FailMethod(const std::string& method, const std::string& exceptionText) {
    failingMethods_[method] = exceptionText;
}

void HeadlessHost::Reply(const std::string& method, const std::string& message) {
    messages_.Send(receiverObject_, method, message);
}

void HeadlessHost::Record(Ref ref, const std::string& method, const std::vector<std::string>& args,
                          bool isStatic) {
    // Logged before the failure lookup, so failed calls are kept. Calls made while the bridge is
    // unavailable never get this far and leave no entry.
    calls_.push_back({refs_.ClassOf(ref), method, args, isStatic});
    const auto failing = failingMethods_.find(method);
    if (failing != failingMethods_.end())
        throw JavaException(failing->second);
}

std::vector<std::string> HeadlessHost::Describe(const std::vector<Ref>& args) const {
    std::vector<std::string> described;
    for (const Ref arg : args) {
        // Directories are described by their path, which tells two volumes apart; other references
        // give just their class name.
        const auto directory = directories_.find(arg);
        if (arg == 0)
            described.emplace_back("null");
        else if (directory != directories_.end())
            described.push_back(directory->second.filesDir);
        else
            described.push_back(refs_.ClassOf(arg));
    }
    return described;
}

const HeadlessHost::StorageVolume& HeadlessHost::DirectoryOf(Ref ref) const {
    // Null and references already released are not in the table either, so they end in the same
    // exception. The returned reference stays valid until that directory is released.
    const auto directory = directories_.find(ref);
    if (directory == directories_.end())
        throw JavaException("java.lang.NullPointerException: not a File: reference " +
                            std::to_string(ref));
    return directory->second;
}

void HeadlessHost::CheckAvailable() const {
    if (!available_)
        throw JavaException("The Java bridge is not available");
}

}  // namespace platform
