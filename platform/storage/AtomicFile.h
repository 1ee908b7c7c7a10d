#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

enum class FileSync {
    kNow,    // the new content and its name are on the disk before Commit returns
    kLater,  // the caller syncs the file system later, as FileBatch does
};

// A file's new content, written to a temporary file of its own beside it and given the file's
// name by Commit, so that a failure at any point leaves the old file whole and no partial file.
// The temporary file is always created new under a name nobody else holds: a link or a file
// already at a name it might take is never written through or replaced. It is removed when the
// writer goes without a successful Commit.
class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path path, FileSync sync = FileSync::kNow);
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();

    // True once creating, writing or committing has failed; Error() then says why, naming the
    // file.
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }

    // Appends to the new content; false once failed.
    bool Write(std::string_view bytes);
    // Overwrites bytes already written, from `offset` on; false once failed.
    bool WriteAt(std::uint64_t offset, std::string_view bytes);
    // The temporary file, open for reading and writing, for a writer that writes it through a
    // descriptor of its own (a sound file library); -1 once failed. It stays this file's: the
    // writer neither closes it nor keeps it past Commit.
    int Descriptor() const { return fd_; }
    // Replaces the file with the new content: the content synced, the rename, and the folder
    // synced (with FileSync::kNow). False once failed.
    bool Commit();

private:
    bool Fail(int error, const char* note = "");
    void Discard();

    std::filesystem::path path_;
    std::filesystem::path temp_;
    FileSync sync_;
    int fd_ = -1;
    std::uint64_t written_ = 0;
    std::string error_;
};

// Replaces a file's content at once through an AtomicFile. False, with a message in `error`,
// when it failed.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         std::string& error, FileSync sync = FileSync::kNow);

}  // namespace platform
