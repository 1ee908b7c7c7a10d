#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace platform {

// Files written as a batch: each one replaced atomically, as WriteFileAtomically does, but none
// synced on its own. Sync then makes the whole batch durable at once, which for a job of many
// small files takes a fraction of the time of a sync per file.
class FileBatch {
public:
    // False, with a message in `error`, when the file could not be replaced.
    bool Write(const std::filesystem::path& file, std::string_view content, std::string& error);
    // Makes every file written since the last sync durable, renames included, with one sync of
    // each file system they are on. False, with a message in `error`, when a sync failed.
    bool Sync(std::string& error);
    bool HasUnsynced() const { return !folders_.empty(); }

private:
    std::set<std::filesystem::path> folders_;  // folders holding files not yet synced
};

}  // namespace platform
