#include "recording/ExternalDir.h"

#include <filesystem>
#include <vector>

#include "platform/JavaException.h"
#include "platform/JavaRef.h"

namespace recording {

namespace {

constexpr const char* kActivityField = "currentActivity";

// The last directory of each kind, in the order the activity listed them.
struct Candidates {
    JavaBridge::Ref card = 0;
    JavaBridge::Ref emulated = 0;
};

std::vector<JavaRef> FilesDirs(JavaBridge& bridge, const std::string& activityClass) {
    const JavaRef javaClass(bridge, bridge.FindClass(activityClass));
    const JavaRef activity(bridge, bridge.GetStaticObjectField(javaClass.Get(), kActivityField));
    if (activity.Get() == 0)
        throw JavaException("The host activity is not available");
    // A null type asks for the general files directory of every volume.
    std::vector<JavaRef> dirs;
    for (const JavaBridge::Ref dir :
         bridge.CallObjectArray(activity.Get(), "getExternalFilesDirs", {0})) {
        dirs.emplace_back(bridge, dir);
    }
    return dirs;
}

// Files `dir` as the card or the emulated candidate by what the Environment says of it.
void Classify(JavaBridge& bridge, JavaBridge::Ref dir, Candidates& found) {
    const JavaRef environment(bridge, bridge.FindClass(ExternalDir::kEnvironmentClass));
    const bool removable =
        bridge.CallStaticBoolean(environment.Get(), "isExternalStorageRemovable", {dir});
    const bool emulated =
        bridge.CallStaticBoolean(environment.Get(), "isExternalStorageEmulated", {dir});
    if (emulated)
        found.emulated = dir;
    else if (removable)
        found.card = dir;
}

// Every directory the Environment can answer for; one it fails on is left out with a warning,
// so that a faulty volume does not hide the others.
Candidates ClassifyAll(JavaBridge& bridge, platform::Log& log, const std::vector<JavaRef>& dirs) {
    Candidates found;
    for (std::size_t i = 0; i < dirs.size(); ++i) {
        const std::string volume = "Storage volume " + std::to_string(i + 1);
        if (dirs[i].Get() == 0) {
            log.Warning(volume + " is not available");
            continue;
        }
        try {
            Classify(bridge, dirs[i].Get(), found);
        } catch (const JavaException& failure) {
            log.Warning(volume + " left out: " + failure.what());
        }
    }
    return found;
}

}  // namespace

std::optional<std::string> ExternalDir::GetAndroidExternalFilesDir(
    JavaBridge& bridge, platform::Log& log, const std::string& activityClass) {
    try {
        const std::vector<JavaRef> dirs = FilesDirs(bridge, activityClass);
        const Candidates found = ClassifyAll(bridge, log, dirs);
        const bool onCard = found.card != 0;
        const JavaBridge::Ref chosen = onCard ? found.card : found.emulated;
        if (chosen == 0) {
            log.Error("No storage volume offers an app-specific files directory");
            return std::nullopt;
        }
        std::string path = bridge.CallString(chosen, "getAbsolutePath");
        // A relative answer would put the takes wherever the process happens to run.
        if (!std::filesystem::path(path).is_absolute()) {
            log.Error("The app's files directory is not an absolute path: \"" + path + "\"");
            return std::nullopt;
        }
        log.Info(std::string(onCard ? "Memory card" : "Built-in storage") +
                 " holds the app's files: " + path);
        return path;
    } catch (const JavaException& failure) {
        log.Error(std::string("The app's files directory cannot be found: ") + failure.what());
        return std::nullopt;
    }
}

}  // namespace recording
