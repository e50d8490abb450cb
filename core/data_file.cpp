/*
 * Opens data files as regular files only, and reads them whole or in pieces. The constructor opens
 * without blocking, checks the file type with fstat and then clears O_NONBLOCK; it records the
 * size at open time. readAll and readAt both work on the open descriptor and write each failure
 * into problem_ as a sentence naming the caller's kind. The descriptor belongs to the object until
 * release(), and the destructor closes it.
 */
#include "core/data_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *notRegular(mode_t mode)
{
    if (S_ISDIR(mode))
        return "it is a directory";
    if (S_ISFIFO(mode))
        return "it is a named pipe, not a regular file";
    if (S_ISCHR(mode))
        return "it is a character device, not a regular file";
    if (S_ISBLK(mode))
        return "it is a block device, not a regular file";
    if (S_ISSOCK(mode))
        return "it is a socket, not a regular file";
    return "it is not a regular file";
}

} // namespace

DataFile::DataFile(const std::filesystem::path &path, std::string kind) : kind_(std::move(kind))
{
    // Without O_NONBLOCK, opening a named pipe waits for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        problem_ = "cannot open the " + kind_ + ": " + std::strerror(errno);
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        problem_ = "cannot read the " + kind_ + ": " + std::strerror(errno);
        ::close(fd);
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        problem_ = "cannot read the " + kind_ + ": " + notRegular(st.st_mode);
        ::close(fd);
        return;
    }
    // Reads of a regular file never wait; the flag only matters for the open.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    fd_ = fd;
    // A negative st_size is recorded as 0; readAll then grows its buffer as the file is read.
    size_ = st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

DataFile::~DataFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// After this, fd_ is -1, so the destructor closes nothing and isOpen() is false.
int DataFile::release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

std::string DataFile::sizeText(std::uint64_t bytes)
{
    constexpr std::uint64_t kib = 1024;
    // An exact multiple picks the largest unit: 2097152 gives "2 MiB", 65536 gives "64 KiB", and
    // 1536 gives "1536 bytes" because 1536 % 1024 is 512.
    if (bytes >= kib * kib && bytes % (kib * kib) == 0)
        return std::to_string(bytes / (kib * kib)) + " MiB";
    if (bytes >= kib && bytes % kib == 0)
        return std::to_string(bytes / kib) + " KiB";
    return std::to_string(bytes) + " bytes";
}

std::optional<std::string> DataFile::readAll(std::size_t maxBytes)
{
    if (fd_ < 0)
        return std::nullopt;
    // A file that grew while it was read has no size to name.
    auto tooLarge = [&](std::optional<std::uint64_t> held) {
        problem_ = "cannot read the " + kind_ + ": it holds " +
                   (held ? std::to_string(*held) + " bytes, more than" : std::string("more than")) +
                   " the limit of " + sizeText(maxBytes) + " (" + std::to_string(maxBytes) + " bytes)";
        return std::nullopt;
    };
    // A file already over the limit when opened is refused before anything is read.
    if (size_ > maxBytes)
        return tooLarge(size_);
    // Rewinding makes every readAll start at byte 0, whatever the descriptor's offset is.
    if (::lseek(fd_, 0, SEEK_SET) < 0) {
        problem_ = "cannot read the " + kind_ + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string bytes;
    // One byte more than the limit tells a file that grew beyond it.
    bytes.resize(static_cast<std::size_t>(size_) + 1);
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > maxBytes)
                return tooLarge(std::nullopt);
            // A full buffer grows to double its size, at least 4096, but never past maxBytes + 1.
            // For example, with size_ 0 and a limit of 10000, the buffer goes 1, then 4096, then
            // 8192, then 10001.
            bytes.resize(std::min<std::size_t>(maxBytes + 1, std::max<std::size_t>(2 * got, 4096)));
        }
        const ssize_t n = ::read(fd_, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            problem_ = "cannot read the " + kind_ + ": " + std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    // At end of file, more than maxBytes read means the file grew past the limit while it was
    // being read.
    if (got > maxBytes)
        return tooLarge(std::nullopt);
    bytes.resize(got);
    return bytes;
}

bool DataFile::readAt(std::uint64_t offset, void *out, std::size_t count)
{
    if (fd_ < 0)
        return false;
    auto *to = static_cast<char *>(out);
    std::size_t got = 0;
    while (got < count) {
        // pread leaves the descriptor's offset untouched, so readAt and readAll do not disturb
        // each other.
        const ssize_t n = ::pread(fd_, to + got, count - got, static_cast<off_t>(offset + got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            problem_ = "cannot read the " + kind_ + ": " + std::strerror(errno);
            return false;
        }
        // A zero-byte pread is the end of the file, reached before `count` bytes could be read.
        if (n == 0) {
            problem_ = "cannot read the " + kind_ + ": it ends at byte " + std::to_string(offset + got) +
                       ", before the " + std::to_string(count) + " bytes from byte " + std::to_string(offset);
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}
