#pragma once

#include <optional>
#include <string>

#include "platform/JavaBridge.h"
#include "platform/Log.h"

namespace recording {

// Finds the app-specific files directory of the storage volume the recordings live on, through
// the Java bridge to the app's current Android activity. A removable memory card wins over the
// built-in (emulated) shared storage whenever one is mounted. Main thread only.
class ExternalDir {
public:
    ExternalDir() = delete;

    static constexpr const char* kEnvironmentClass = "android.os.Environment";

    // The absolute path of the directory on the chosen volume, asked afresh on every call;
    // `activityClass` is the player's activity class, whose "currentActivity" is the activity.
    // Nothing, with an error in the log, when the bridge fails or no volume offers a directory.
    // Every reference taken is released before it returns.
    static std::optional<std::string> GetAndroidExternalFilesDir(JavaBridge& bridge,
                                                                 platform::Log& log,
                                                                 const std::string& activityClass);
};

}  // namespace recording
