/*
 * Reads whole files into memory, either at once through ReadWholeFile or later, on a frame update,
 * through FileRequests. Read only queues a request and wakes the loop; CompletePending then does
 * the same blocking read for each queued request and marks it done. The caller shares ownership of
 * the request, so its result outlives the queue's hold on it.
 */
#include "platform/FileRequests.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <new>

namespace platform {

bool OpenPlainFile(const std::filesystem::path& path, std::ifstream& in, std::uintmax_t& size,
                   std::string& error, std::uintmax_t mostBytes) {
    // With an error code passed in, status does not throw on a file system error.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) {
        error = path.string() + ": is a folder";
        return false;
    }
    // A pipe or a device would hold the read for good; a missing file fails in the open.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        error = path.string() + ": not a plain file";
        return false;
    }
    in.open(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": " + std::strerror(errno);
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg gives -1 on failure, which would turn into a huge unsigned size if it were converted
    // as it is.
    size = length > 0 ? static_cast<std::uintmax_t>(length) : 0;
    if (size > mostBytes) {
        error = path.string() + ": " + std::to_string(size) + " bytes, more than the " +
                std::to_string(mostBytes) + " a file of its kind may hold";
        return false;
    }
    return true;
}

namespace {

// Sized once from the file's length and filled by one read, so the bytes are copied only once.
template <typename Buffer>
bool ReadInto(const std::filesystem::path& path, Buffer& buffer, std::string& error,
              std::uintmax_t mostBytes) {
    std::ifstream in;
    std::uintmax_t size = 0;
    if (!OpenPlainFile(path, in, size, error, mostBytes))
        return false;
    try {
        buffer.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        error = path.string() + ": " + std::to_string(size) + " bytes, more than the memory holds";
        return false;
    }
    // An empty file succeeds without a read. A read that gets fewer bytes than asked for fails the
    // stream, so a file that shrank after it was measured is an error, and the buffer is cleared
    // rather than left half filled.
    if (size > 0 &&
        !in.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(size))) {
        error = path.string() + ": read failed";
        buffer.clear();
        return false;
    }
    return true;
}

}  // namespace

bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
                   std::string& error, std::uintmax_t mostBytes) {
    return ReadInto(path, bytes, error, mostBytes);
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& text, std::string& error,
                   std::uintmax_t mostBytes) {
    return ReadInto(path, text, error, mostBytes);
}

FileRequests::FileRequests(FrameLoop& loop) : loop_(loop) {
    update_ = loop_.AddUpdate([this](double) { CompletePending(); }, 0,
                              [this] { return !pending_.empty(); });
}

// The update's functions hold `this`, so they have to leave the loop before the object goes.
FileRequests::~FileRequests() {
    loop_.RemoveUpdate(update_);
}

std::shared_ptr<const FileRequest> FileRequests::Read(const std::filesystem::path& path,
                                                      std::uintmax_t mostBytes) {
    auto request = std::make_shared<FileRequest>();
    request->path_ = path;
    request->mostBytes_ = mostBytes;
    // The queue holds its own reference, so the read is carried out even if the caller drops the
    // request.
    pending_.push_back(request);
    loop_.Wake();
    return request;
}

void FileRequests::CompletePending() {
    // The whole list is taken over first, and clear makes the moved-from vector certain to be
    // empty, which the test given to AddUpdate depends on.
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& request : due) {
        if (!ReadWholeFile(request->path_, request->bytes_, request->error_, request->mostBytes_)) {
            // Succeeded judges by the error text alone once the request is done, so a failed read
            // must not leave it empty.
            if (request->error_.empty())
                request->error_ = "read failed";
        }
        request->done_ = true;
    }
}

}  // namespace platform
