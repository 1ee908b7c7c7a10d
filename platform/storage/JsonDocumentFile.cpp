/*
 * Holds one JSON object in memory between its file and the code that changes it. The first call of
 * Document reads the file, and later calls return the same object, which callers change in place
 * and then store with Write. A missing file gives an empty object without a line in the log.
 */
#include "platform/storage/JsonDocumentFile.h"

#include <system_error>
#include <utility>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/JsonObjectFile.h"

namespace platform {

JsonDocumentFile::JsonDocumentFile(std::filesystem::path file, std::string what, Log& log)
    : file_(std::move(file)), what_(std::move(what)), log_(log) {}

nlohmann::ordered_json& JsonDocumentFile::Document() {
    if (!document_)
        document_ = Read();
    return *document_;
}

nlohmann::ordered_json JsonDocumentFile::Read() {
    std::error_code existsError;
    if (!std::filesystem::exists(file_, existsError))
        return nlohmann::ordered_json::object();
    std::string reason;
    if (auto document = JsonObjectFile::Read(file_, reason))
        return std::move(*document);
    std::string error;
    if (const auto kept = JsonObjectFile::KeepAside(file_, error)) {
        log_.Warning(what_ + " not read: " + reason + "; kept as " + kept->string());
    } else {
        // Nothing clears this flag, so later calls of Write refuse: the file still holds the
        // content that could not be read, while the object in memory started out empty.
        unreadableInPlace_ = true;
        log_.Error(what_ + " not read: " + reason +
                   ", and the file cannot be moved aside: " + error);
    }
    return nlohmann::ordered_json::object();
}

bool JsonDocumentFile::Write() {
    if (unreadableInPlace_) {
        log_.Error(what_ + " not saved: " + file_.string() +
                   " could not be read nor moved aside, and is kept as it is");
        return false;
    }
    std::error_code folderError;
    std::filesystem::create_directories(file_.parent_path(), folderError);
    std::string error;
    if (!WriteFileAtomically(file_, Document().dump(2) + "\n", error)) {
        log_.Error(what_ + " not saved: " + error);
        return false;
    }
    return true;
}

}  // namespace platform
