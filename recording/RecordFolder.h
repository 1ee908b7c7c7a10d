#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/JavaBridge.h"
#include "platform/Log.h"

namespace recording {

// The recordings folder "RecordData", which holds the temporary take and the saved takes. On an
// Android device it sits in the app-specific files directory of the storage volume ExternalDir
// chooses; elsewhere (the desktop, the headless world) in the app's persistent data folder.
class RecordFolder {
public:
    static constexpr const char* kFolderName = "RecordData";
    // The largest take file the recorder writes: ten minutes (a five-minute take and as much
    // silence before it to line it up) of 16-bit mono at 192 kHz, a WAV header included. A
    // larger file is no take of the app's and is not read.
    static constexpr std::uintmax_t kMostTakeBytes = 44 + std::uintmax_t{600} * 192000 * 2;

    // How the app reaches the device it runs on.
    struct AndroidDevice {
        JavaBridge& bridge;
        // The player's activity class, whose "currentActivity" is the app's activity.
        std::string activityClass;
    };

    // Off the device: the recordings live in the persistent data folder `data`.
    RecordFolder(std::filesystem::path data, platform::Log& log);
    RecordFolder(std::filesystem::path data, platform::Log& log, AndroidDevice device);

    // The folder's path, found afresh on every call (on the device that asks the bridge each
    // time); the folder is not created. When the device offers no files directory, the
    // recordings go to the persistent data folder instead, with a warning in the log, so that
    // a take is never written beside the program.
    std::filesystem::path GetFolderSaveRecord() const;
    // Creates the folder where it is missing. False, with the reason in `error`, when it cannot
    // be made or something that is no folder is in its place.
    bool Create(std::string& error) const;

    // The take `fileName` names in the recordings folder. Nothing unless the name is a bare file
    // name: a name read from a stored record that has a folder part, is "." or "..", or is
    // absolute never reaches outside the folder.
    std::optional<std::filesystem::path> TakePath(const std::string& fileName) const;
    static bool IsBareFileName(const std::string& fileName);

private:
    std::filesystem::path data_;
    platform::Log& log_;
    std::optional<AndroidDevice> device_;
};

}  // namespace recording
