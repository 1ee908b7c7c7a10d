#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace platform {

namespace {

// Names taken already by others are passed over; this many in a row means something is wrong.
constexpr int kNameAttempts = 100;

// Six letters or digits, drawn afresh on every call.
std::string UniqueSuffix() {
    static constexpr char kSymbols[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::string suffix(6, ' ');
    for (char& symbol : suffix)
        symbol = kSymbols[random() % (sizeof kSymbols - 1)];
    return suffix;
}

// 0, or the errno of the write that failed.
int WriteAll(int fd, std::string_view bytes, std::uint64_t offset) {
    while (!bytes.empty()) {
        const ssize_t done = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return done < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(done));
        offset += static_cast<std::uint64_t>(done);
    }
    return 0;
}

// 0, or the errno of what failed. A file system that cannot sync a folder has nothing to sync.
int SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int synced = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return synced;
}

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path path, FileSync sync)
    : path_(std::move(path)), sync_(sync) {
    // Created new and exclusive: an existing name, a link among them, is never opened.
    int error = EEXIST;
    for (int attempt = 0; attempt < kNameAttempts && error == EEXIST; ++attempt) {
        temp_ = path_.string() + "." + UniqueSuffix() + ".tmp";
        fd_ = ::open(temp_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        error = fd_ < 0 ? errno : 0;
    }
    if (fd_ < 0) {
        temp_.clear();
        Fail(error);
    }
}

AtomicFile::~AtomicFile() {
    Discard();
}

bool AtomicFile::Write(std::string_view bytes) {
    if (!WriteAt(written_, bytes))
        return false;
    written_ += bytes.size();
    return true;
}

bool AtomicFile::WriteAt(std::uint64_t offset, std::string_view bytes) {
    if (Failed() || fd_ < 0)
        return false;
    const int error = WriteAll(fd_, bytes, offset);
    return error == 0 || Fail(error);
}

bool AtomicFile::Commit() {
    if (Failed() || fd_ < 0)
        return false;
    if (sync_ == FileSync::kNow && ::fsync(fd_) != 0)
        return Fail(errno);
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0)
        return Fail(errno);
    if (::rename(temp_.c_str(), path_.c_str()) != 0)
        return Fail(errno);
    temp_.clear();
    if (sync_ == FileSync::kNow) {
        const std::filesystem::path folder = path_.parent_path();
        if (const int error = SyncFolder(folder.empty() ? "." : folder); error != 0)
            return Fail(error, " (replaced, but its folder not synced)");
    }
    return true;
}

bool AtomicFile::Fail(int error, const char* note) {
    error_ = path_.string() + note + ": " + std::strerror(error);
    Discard();
    return false;
}

void AtomicFile::Discard() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temp_.empty())
        ::unlink(temp_.c_str());
    temp_.clear();
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         std::string& error, FileSync sync) {
    AtomicFile file(path, sync);
    if (file.Write(content) && file.Commit())
        return true;
    error = file.Error();
    return false;
}

}  // namespace platform
