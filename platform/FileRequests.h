#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/FrameLoop.h"

namespace platform {

// A read of a local file that completes on a later frame.
class FileRequest {
public:
    bool IsDone() const { return done_; }
    // True once done, when the file could be read.
    bool Succeeded() const { return done_ && error_.empty(); }
    const std::string& Error() const { return error_; }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::string Text() const { return std::string(bytes_.begin(), bytes_.end()); }
    const std::filesystem::path& Path() const { return path_; }

private:
    friend class FileRequests;
    std::filesystem::path path_;
    std::uintmax_t mostBytes_ = 0;
    std::vector<std::uint8_t> bytes_;
    std::string error_;
    bool done_ = false;
};

// Starts file reads; each completes in the frame after the one that asked for it.
class FileRequests {
public:
    explicit FileRequests(FrameLoop& loop);
    FileRequests(const FileRequests&) = delete;
    FileRequests& operator=(const FileRequests&) = delete;
    ~FileRequests();

    // A file larger than `mostBytes` fails to read, as one the memory cannot hold does.
    std::shared_ptr<const FileRequest> Read(const std::filesystem::path& path,
                                            std::uintmax_t mostBytes = kMostReadBytes);

    // The bound of a read whose caller names none.
    static constexpr std::uintmax_t kMostReadBytes = std::uintmax_t{1} << 30;

private:
    void CompletePending();

    FrameLoop& loop_;
    UpdateHandle update_ = 0;
    std::vector<std::shared_ptr<FileRequest>> pending_;
};

// Opens a plain file for reading and tells its length in `size`; false with a message in `error`
// when it cannot be opened, is a folder, a pipe or a device, or holds more than `mostBytes`.
bool OpenPlainFile(const std::filesystem::path& path, std::ifstream& in, std::uintmax_t& size,
                   std::string& error, std::uintmax_t mostBytes);
// Reads a whole file; false with a message in `error` when it cannot be read, is a folder, a
// pipe or a device rather than a plain file, holds more than `mostBytes`, or more than the
// memory can take.
bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
                   std::string& error, std::uintmax_t mostBytes = FileRequests::kMostReadBytes);
// The same, as text.
bool ReadWholeFile(const std::filesystem::path& path, std::string& text, std::string& error,
                   std::uintmax_t mostBytes = FileRequests::kMostReadBytes);

}  // namespace platform
