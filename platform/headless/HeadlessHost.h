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
// rewarded video. It also plays the device's storage: the activity's app-specific files
// directories, one per storage volume, and what "android.os.Environment" says of each.
class HeadlessHost : public JavaBridge, public AddressOpener {
public:
    struct HostCall {
        std::string className;
        std::string method;
        std::vector<std::string> args;
        bool isStatic = false;
    };

    // One storage volume's app-specific files directory, as a java.io.File.
    struct StorageVolume {
        std::string filesDir;
        bool removable = false;
        bool emulated = false;
        // False: the Environment throws for it, as for a path on no storage volume it knows.
        bool known = true;
    };

    // `activityClass` is the fully qualified class whose "currentActivity" is the host activity.
    HeadlessHost(HostMessages& messages, std::string activityClass, std::string receiverObject);

    Ref FindClass(const std::string& className) override;
    Ref GetStaticObjectField(Ref javaClass, const std::string& field) override;
    void CallStatic(Ref javaClass, const std::string& method,
                    const std::vector<std::string>& args) override;
    void Call(Ref object, const std::string& method, const std::vector<std::string>& args) override;
    void Release(Ref ref) override;
    // Answers "getExternalFilesDirs" on the activity.
    std::vector<Ref> CallObjectArray(Ref object, const std::string& method,
                                     const std::vector<Ref>& args) override;
    // Answers "isExternalStorageRemovable" and "isExternalStorageEmulated" for a directory.
    bool CallStaticBoolean(Ref javaClass, const std::string& method,
                           const std::vector<Ref>& args) override;
    // Answers "getAbsolutePath" on a directory.
    std::string CallString(Ref object, const std::string& method) override;
    void Open(const std::string& address) override;

    // What the app asked for, in order, including calls the host failed; instance calls name
    // the class of their object. An object argument is written as the directory it stands for,
    // or "null".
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
    // The directories "getExternalFilesDirs" reports, in order; nothing stands for a volume
    // that is not available (a null element). None until set.
    void SetStorageVolumes(std::vector<std::optional<StorageVolume>> volumes) {
        volumes_ = std::move(volumes);
    }

    // Sends a host message to the receiver object; it arrives on the next frame.
    void Reply(const std::string& method, const std::string& message);
    // Every later rewarded video ends with receiveOnRewardClosed(`message`).
    void AnswerRewardVideosWith(std::string message) { rewardAnswer_ = std::move(message); }

private:
    void Record(Ref ref, const std::string& method, const std::vector<std::string>& args,
                bool isStatic);
    void CheckAvailable() const;
    std::vector<std::string> Describe(const std::vector<Ref>& args) const;
    // The directory a reference stands for; throws JavaException for anything else.
    const StorageVolume& DirectoryOf(Ref ref) const;

    HostMessages& messages_;
    HostRefs refs_;
    std::string receiverObject_;
    std::vector<HostCall> calls_;
    std::vector<std::string> addresses_;
    std::map<std::string, std::string> failingMethods_;
    std::optional<std::string> rewardAnswer_;
    std::vector<std::optional<StorageVolume>> volumes_;
    // The directories handed out and not yet released.
    std::map<Ref, StorageVolume> directories_;
    bool available_ = true;
    bool activityMissing_ = false;
};

}  // namespace platform
