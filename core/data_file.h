#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// A file of the data tree opened for reading. Only a regular file is opened:
// a directory, a named pipe, a device or a socket is refused at once, without
// waiting on it or reading from it, so a FIFO or /dev/zero put where a data
// file belongs can neither hang the program nor fill its memory.
//
// Failures are kept as a text that completes "<file>: ...", naming the
// file's kind as the caller gives it ("file", "picture", "font stub"):
//   cannot open the picture: No such file or directory
//   cannot read the file: it is a named pipe, not a regular file
class DataFile {
public:
    DataFile(const std::filesystem::path &path, std::string kind = "file");
    ~DataFile();

    DataFile(const DataFile &) = delete;
    DataFile &operator=(const DataFile &) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // Why the file is not open, or why the last read failed.
    const std::string &problem() const { return problem_; }
    // The size the file had when it was opened.
    std::uint64_t size() const { return size_; }

    // The whole file, when it holds at most `maxBytes`; otherwise nothing,
    // and problem() says how large it is and what the limit is. The limit
    // holds also for a file that grows while it is read.
    std::optional<std::string> readAll(std::size_t maxBytes);
    // Reads `count` bytes from `offset` on. False, with problem() set, when
    // they are not all there.
    bool readAt(std::uint64_t offset, void *out, std::size_t count);

    // Hands the open descriptor over to the caller, who closes it.
    int release();

    // "16 MiB", "64 KiB" or "1000 bytes", for messages about limits.
    static std::string sizeText(std::uint64_t bytes);

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::string kind_;
    std::string problem_;
};
